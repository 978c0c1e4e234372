# make bench: remessas medidas contra o piso do banco nas escalas 1, 10 e 50 da
# demonstração e micro-benchmarks; grava docs/desempenho.md. Não faz parte de
# make test. As instalações de demonstração ficam em $(BENCH_CACHE).
BENCH_CACHE ?= $(BUILD)/bench-cache
BENCH_ARGS  ?=

.PHONY: bench

bench: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target tceal-cli tceal-bench-remessa tceal-bench-micro
	@python3 bench/bench.py --build $(BUILD) --cache $(BENCH_CACHE) $(BENCH_ARGS)
