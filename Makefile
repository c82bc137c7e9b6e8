# Entry points: `make play` and `make test` work on a fresh machine (they install what is missing).
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

.PHONY: deps configure build play test bench balance format canonical asan fuzz soak clean web serve

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@scripts/play.sh

# The suite includes the browser tests, so it builds the web version too.
test: build web
	@scripts/install-web-test-deps.sh
	@scripts/test.sh $(BUILD_DIR) $(JOBS)

bench: build
	@scripts/bench.sh

# Seeded runs of the sea by the careful bot, the random bot and a player who never touches it,
# with the balance goals (run lengths, causes of death, fairness, prices, the sea's size).
balance: build
	@$(BUILD_DIR)/bench/bench_balance

# The browser build: build/web/ is the whole site (index.html, saltwake.js, .wasm, .data).
web: deps
	@cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web -j $(JOBS)

serve: web
	@scripts/serve-web.py build/web

asan:
	@$(MAKE) test PRESET=asan

# libFuzzer targets, FUZZ_SECONDS each (default 600), in a clang sanitizer build (build/fuzz).
fuzz:
	@JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_SECONDS)

# Seeded DayMode autopilot play under the sanitizers: SOAK_SEEDS seeds of SOAK_SECONDS each.
soak:
	@JOBS=$(JOBS) scripts/soak.sh $(SOAK_SEEDS) $(SOAK_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Rewrites every scene, template and data asset into the one canonical layout.
canonical: build
	@$(BUILD_DIR)/saltwake --canonicalize $(sort $(wildcard assets/scenes/*.json assets/templates/*.json assets/data/*.json))

clean:
	@rm -rf build
