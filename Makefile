# Entradas do projeto: make demo, make test (ver README.md)
BUILD      ?= build
BUILD_SAN  ?= build-san
JOBS       ?= $(shell nproc)
DEMO_DIR   ?= $(CURDIR)/demo

.PHONY: all deps build build-san test test-normal test-san demo format clean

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

test: test-normal test-san

demo: build
	@$(BUILD)/src/cli/tceal-cli demo $(DEMO_DIR)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD) $(BUILD_SAN)
