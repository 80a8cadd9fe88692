# make build  : set up, build the page into build/ and the host into native/build/
# make run    : build, then start the program
# make test   : build, then every test layer (page checks and tests, native,
#               native under sanitizers, end to end in the real window), each
#               layer's wall time at the end (scripts/test.sh)
SHELL := /bin/bash
NATIVE_BUILD := native/build
SANITIZE_BUILD := native/build-sanitize
HOST := $(NATIVE_BUILD)/quillmar-restaurant-management
JOBS ?= $(shell nproc)
export JOBS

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

test:
	@scripts/test.sh

test-page: setup
	@scripts/test.sh page

test-native: native
	@scripts/test.sh native

test-sanitize: page
	@scripts/test.sh sanitize

test-e2e: native
	@scripts/test.sh e2e

bench: native
	cmake --build $(NATIVE_BUILD) --target benchmarks -j $(JOBS)
	scripts/bench.sh

clean:
	rm -rf build $(NATIVE_BUILD) $(SANITIZE_BUILD)
