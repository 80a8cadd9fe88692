# make build  : set up, build the page into build/ and the host into native/build/
# make run    : build, then start the program
# make test   : build, then every test layer (native, native under sanitizers,
#               page checks and tests, end to end in the real window)
SHELL := /bin/bash
NATIVE_BUILD := native/build
SANITIZE_BUILD := native/build-sanitize
HOST := $(NATIVE_BUILD)/quillmar-restaurant-management
JOBS ?= $(shell nproc)

.PHONY: setup page native build run test test-page test-native test-sanitize test-e2e bench clean

setup:
	@scripts/setup.sh

page: setup
	npm run build

native: page
	cmake -S native -B $(NATIVE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
	cmake --build $(NATIVE_BUILD) -j $(JOBS)

build: native

run: build
	./$(HOST)

test: build test-page test-native test-sanitize test-e2e
	@echo "All tests passed."

test-page: setup
	npx prettier --check .
	npm run lint
	npm run typecheck
	npm test

test-native: native
	ctest --test-dir $(NATIVE_BUILD) --output-on-failure -j $(JOBS)

test-sanitize: page
	cmake -S native -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DQUILLMAR_SANITIZE=ON -DQUILLMAR_HOST=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

test-e2e: native
	tests/e2e/run.sh

bench: native
	cmake --build $(NATIVE_BUILD) --target benchmarks -j $(JOBS)
	scripts/bench.sh

clean:
	rm -rf build $(NATIVE_BUILD) $(SANITIZE_BUILD)
