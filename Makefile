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

# The suite under ThreadSanitizer (build/tsan); its options and suppressions come with the
# preset (scripts/tsan.supp).
tsan-test:
	$(MAKE) test PRESET=tsan

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

clean:
	rm -rf build
