# Verbosa: `make play` to play, `make test` to run every test. Both install missing system
# packages first (scripts/bootstrap).
.PHONY: all bootstrap build play test bench debug asan asan-test tsan-test fuzz fuzz-build content clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= OFF
BUILD := build/release

all: build

bootstrap:
	@scripts/bootstrap

# Configure once per preset; later builds only re-run Ninja.
build/%/build.ninja:
	@cmake --preset $* -DVERBOSA_WERROR=$(WERROR) >/dev/null

build: bootstrap build/release/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

bench: build
	@scripts/run-benchmarks $(BUILD)

debug: bootstrap build/debug/build.ninja
	@cmake --build build/debug -j $(JOBS)

asan: bootstrap build/asan/build.ninja
	@cmake --build build/asan -j $(JOBS)

asan-test: asan
	@ctest --test-dir build/asan -j $(JOBS) --output-on-failure --timeout 600 -L unit

# Only the test programs whose tests carry the "tsan" label (code that shares data with other
# threads) are built under ThreadSanitizer.
TSAN_TARGETS ?= dictionary_tests ads_tests

tsan-test: bootstrap build/tsan/build.ninja
	@cmake --build build/tsan -j $(JOBS) --target $(TSAN_TARGETS)
	@ctest --test-dir build/tsan -j $(JOBS) --output-on-failure --timeout 600 -L tsan

# Fuzz targets (libFuzzer, clang) over every parser of outside input; each runs FUZZ_SECONDS from
# its seed corpus (fuzz/corpus/), FUZZ_PARALLEL at a time, and the run fails on any finding.
FUZZ_SECONDS ?= 20
FUZZ_PARALLEL ?= 2

fuzz-build: bootstrap build/fuzz/build.ninja
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

content: build
	@scripts/make-content

clean:
	rm -rf build
