# The two commands of a fresh machine: `make play` and `make test`.
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: deps build play test bench clean debug-test tsan-test

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset $(PRESET)

build: deps $(BUILD)/build.ninja
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	$(BUILD)/blueprint-racer $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

debug-test:
	$(MAKE) test PRESET=debug

# The suite under ThreadSanitizer (build/tsan), then the race simulator on eight threads and
# the scripted player; a report fails the target (the sanitizer exits 66). The suite's options
# come with the test preset; the two runs take the same ones.
TSAN_OPTIONS_RUN := second_deadlock_stack=1 suppressions=$(CURDIR)/scripts/tsan.supp
tsan-test:
	$(MAKE) test PRESET=tsan
	TSAN_OPTIONS="$(TSAN_OPTIONS_RUN)" build/tsan/blueprint-racer --simulate-races 40 --jobs 8 >/dev/null
	data=$$(mktemp -d) && TSAN_OPTIONS="$(TSAN_OPTIONS_RUN)" build/tsan/blueprint-racer --headless --autoplay \
	  --frames 3000 --seed 1 --data-dir "$$data" >/dev/null; rc=$$?; rm -rf "$$data"; exit $$rc

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

clean:
	rm -rf build

# ---- the browser build (see README "In a browser"): Debian's emscripten, the web libraries
# built once from Debian's source packages into build/web-libs, the page in build/web.
WEB_LIBS := build/web-libs
WEB_BUILD := build/web-cmake
WEB_OUT := build/web
WEB_PORT ?= 8642
export NODE_PATH ?= /usr/share/nodejs

.PHONY: web web-deps web-serve web-test

web-deps: deps
	@scripts/web/install-deps

web: web-deps
	@JOBS=$(JOBS) scripts/web/build-libs $(WEB_LIBS)
	@test -f $(WEB_BUILD)/build.ninja || emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DBR_WEB_PREFIX=$(CURDIR)/$(WEB_LIBS)/prefix
	cmake --build $(WEB_BUILD) -j $(JOBS)
	@mkdir -p $(WEB_OUT)
	cp $(WEB_BUILD)/blueprint-racer.js $(WEB_BUILD)/blueprint-racer.wasm $(WEB_BUILD)/blueprint-racer.data \
		web/index.html web/manifest.webmanifest web/icon.svg $(WEB_OUT)/
	@echo "web: $(WEB_OUT) is ready; make web-serve serves it on http://127.0.0.1:$(WEB_PORT)/"

web-serve: web
	web/serve.py --port $(WEB_PORT) --dir $(WEB_OUT)

web-test: web
	@scripts/web/test
