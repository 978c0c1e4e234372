# Fuzzing com libFuzzer (clang): `make test-fuzz` roda cada alvo por pouco tempo
# (cerca de um minuto no total) e falha em qualquer queda; `make fuzz` roda mais
# tempo (FUZZ_SEGUNDOS por alvo). O corpus de trabalho fica em $(BUILD_FUZZ); as
# sementes versionadas ficam em fuzz/corpus e não são alteradas; fuzz/<alvo>.dict,
# quando existe, dá ao fuzzer as palavras que a entrada costuma ter.
BUILD_FUZZ        ?= build-fuzz
FUZZ_ALVOS        := pacote formatacampo configuracao trataerro sicap
FUZZ_SEGUNDOS     ?= 600
FUZZ_TESTE_SEGUNDOS ?= 15
FUZZ_OPCOES       ?= -timeout=10 -rss_limit_mb=2048 -print_final_stats=1

.PHONY: build-fuzz test-fuzz fuzz

build-fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTCEAL_FUZZ=ON >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_ALVOS))

# $(1): segundos por alvo. Uma queda deixa o artefato em $(BUILD_FUZZ)/artefatos.
define rodar_fuzz
	@set -e; mkdir -p $(BUILD_FUZZ)/artefatos; for a in $(FUZZ_ALVOS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$a; \
	  echo "== fuzz_$$a por $(1) s"; \
	  dic=""; if [ -f fuzz/$$a.dict ]; then dic="-dict=fuzz/$$a.dict"; fi; \
	  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(BUILD_FUZZ)/fuzz/fuzz_$$a -max_total_time=$(1) $(FUZZ_OPCOES) $$dic \
	    -artifact_prefix=$(BUILD_FUZZ)/artefatos/$$a- \
	    $(BUILD_FUZZ)/corpus/$$a fuzz/corpus/$$a 2>$(BUILD_FUZZ)/fuzz_$$a.log \
	    || { tail -n 60 $(BUILD_FUZZ)/fuzz_$$a.log; echo "fuzz_$$a: QUEDA"; exit 1; }; \
	  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)' \
	    $(BUILD_FUZZ)/fuzz_$$a.log || true; \
	done
endef

test-fuzz: build-fuzz
	$(call rodar_fuzz,$(FUZZ_TESTE_SEGUNDOS))

fuzz: build-fuzz
	$(call rodar_fuzz,$(FUZZ_SEGUNDOS))

TESTES_EXTRAS += test-fuzz
