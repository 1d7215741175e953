# Verbosa: `make play` to play, `make test` to run every test. Both install missing system
# packages first (scripts/bootstrap).
.PHONY: all bootstrap build game play test monkey bench debug asan asan-test tsan-test fuzz fuzz-build content clean \
        web web-serve web-test bootstrap-web

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR ?= OFF
BUILD := build/release

all: build

bootstrap:
	@scripts/bootstrap

# A preset is configured when its folder is new or an option differs from the folder's (WERROR=ON
# after a plain build reconfigures); otherwise builds only re-run Ninja.
configure-%: bootstrap
	@scripts/configure $* VERBOSA_WERROR=$(WERROR)

# Everything: the game, the tool, every test and benchmark program.
build: configure-release
	@cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the game and its tool.
game: configure-release
	@cmake --build $(BUILD) -j $(JOBS) --target verbosa verbosa-tool

play: game
	@scripts/play

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 300

# The seeded random player over many seeds (the test run plays only a few short ones); a failing
# seed prints the line that replays it.
MONKEY_SEEDS ?= 1-200
MONKEY_SECONDS ?= 600

monkey: configure-release
	@cmake --build $(BUILD) -j $(JOBS) --target monkey_tests
	@VERBOSA_MONKEY_SEEDS=$(MONKEY_SEEDS) VERBOSA_MONKEY_SECONDS=$(MONKEY_SECONDS) \
	  $(BUILD)/tests/monkey/monkey_tests --gtest_filter='*FromTheEnvironment*'

bench: build
	@scripts/run-benchmarks $(BUILD)

debug: configure-debug
	@cmake --build build/debug -j $(JOBS)

asan: configure-asan
	@cmake --build build/asan -j $(JOBS)

# The unit test programs only (what the run below executes), not the game program.
asan-test: configure-asan
	@cmake --build build/asan -j $(JOBS) --target unit_tests
	@ctest --test-dir build/asan -j $(JOBS) --output-on-failure --timeout 600 -L unit

# Only the test programs whose tests carry the "tsan" label (code that shares data with other
# threads) are built under ThreadSanitizer.
TSAN_TARGETS ?= dictionary_tests ads_tests economy_tests monkey_tests

tsan-test: configure-tsan
	@cmake --build build/tsan -j $(JOBS) --target $(TSAN_TARGETS)
	@ctest --test-dir build/tsan -j $(JOBS) --output-on-failure --timeout 600 -L tsan

# Fuzz targets (libFuzzer, clang) over every parser of outside input; each runs FUZZ_SECONDS from
# its seed corpus (fuzz/corpus/), FUZZ_PARALLEL at a time, and the run fails on any finding.
FUZZ_SECONDS ?= 20
FUZZ_PARALLEL ?= 2

fuzz-build: configure-fuzz
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	@scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

content: build
	@scripts/make-content

# The game in a browser (build/web: page, script, wasm, packaged files, fonts), built with
# emscripten; its packages (emscripten, chromium for the tests) are installed only for these.
WEB_BUILD := build/web-cmake
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

bootstrap-web:
	@scripts/bootstrap emscripten chromium
	@scripts/web-npm $(WEB_BUILD)/npm

web: bootstrap-web
	@scripts/web-configure $(WEB_BUILD)
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves build/web on WEB_HOST:WEB_PORT (loopback unless asked: WEB_HOST=0.0.0.0 lets a phone on
# the same network open it).
web-serve: web
	@node scripts/web-serve.js build/web $(WEB_HOST) $(WEB_PORT)

# The headless scripts on the wasm build under Node, then the page in headless Chromium.
web-test: web game
	@scripts/web-test

clean:
	rm -rf build
