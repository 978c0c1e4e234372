# Entradas do projeto: make demo, make test (ver README.md)
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)
DEMO_DIR   ?= $(CURDIR)/demo

.PHONY: all deps build build-san test test-normal test-san demo format confere-formato clean

all: build

deps:
	@bash scripts/dependencias.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-san: deps
	@cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DTCEAL_SANITIZERS=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)

test-normal: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-san: build-san
	@cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Alvos extras (servidor, fuzzing, medições) vêm de mk/*.mk e se somam a TESTES_EXTRAS.
TESTES_EXTRAS :=
-include $(wildcard mk/*.mk)

test: confere-formato test-normal test-san $(TESTES_EXTRAS)

SAIDA_DIR  ?= $(CURDIR)/saida

# Cria a demonstração, gera nela uma remessa de bimestre (03) e a do orçamento da
# entidade 1 e confere as duas pastas. Achados (saída 1 e 2) não interrompem: estão
# no log e nas planilhas da conferência (docs/conferencia.md explica cada um).
demo: build
	@$(BUILD)/src/cli/tceal-cli demo $(DEMO_DIR)
	@mkdir -p $(SAIDA_DIR)
	@for r in 03 00; do \
	  echo; echo "== Remessa $$r da entidade 1 em $(SAIDA_DIR)"; \
	  $(BUILD)/src/cli/tceal-cli gerar --referencia $$r --entidade 1 --destino $(SAIDA_DIR) \
	    --instalacao $(DEMO_DIR); rc=$$?; [ $$rc -le 2 ] || exit $$rc; \
	done
	@for p in BIM032012 ORC_INICIAL; do \
	  echo; echo "== Conferência de $(SAIDA_DIR)/$$p (achados em $(SAIDA_DIR)/conferencia-$$p.csv)"; \
	  $(BUILD)/src/cli/tceal-cli conferir $(SAIDA_DIR)/$$p --csv $(SAIDA_DIR)/conferencia-$$p.csv \
	    >/dev/null; rc=$$?; [ $$rc -le 2 ] || exit $$rc; \
	done
	@echo; echo "Instalação de demonstração em $(DEMO_DIR); arquivos em $(SAIDA_DIR)"

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

# Código fora do .clang-format falha o teste (conserte com make format).
confere-formato: deps
	@clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD) $(BUILD_SAN)
