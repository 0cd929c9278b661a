# The two set-up commands of the README; everything else is CMake.
BUILD      := build
JOBS       ?= $(shell nproc)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps run test check bench install package clean

all: $(BUILD)/release/.configured
	cmake --build $(BUILD)/release -j $(JOBS)

deps:
	@scripts/install-deps

# Release build: the program, the export command, the developer tools and the benchmarks.
$(BUILD)/release/.configured: | deps
	cmake -S . -B $(BUILD)/release $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@touch $@

# Test build: everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a compiler warning is an error. No benchmarks: under the sanitizers they
# measure nothing, and the release build (make run, make bench) builds them.
$(BUILD)/test/.configured: | deps
	cmake -S . -B $(BUILD)/test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DSLIDE_RULE_SANITIZE=ON -DSLIDE_RULE_WERROR=ON \
	  -DSLIDE_RULE_BENCHMARKS=OFF
	@touch $@

# The program, printing on the machine's print server, or where none answers
# on a private one with a PDF printer (scripts/print-session).
run: deps all
	@scripts/print-session $(BUILD)/print $(BUILD)/release/window/slide_rule

test: deps $(BUILD)/test/.configured
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)

# The fast loop: the test build brought up to date, then every test but those
# of the slow labels (a scheduler, printed pages, drivers, the package).
# CHECK narrows it further, e.g. make check CHECK='-L unit' or CHECK='-R raster'.
SLOW_LABELS := cups|pages|drivers|package
check: deps $(BUILD)/test/.configured
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS) -LE '$(SLOW_LABELS)' $(CHECK)

bench: deps all
	@for b in $(BUILD)/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	@# The window's resize again on a screen of twice the pixels each way.
	@QT_SCALE_FACTOR=2 $(BUILD)/release/bench/bench_window --benchmark_filter=/1920/1080

install: all
	cmake --install $(BUILD)/release

# The Debian package, from a release tree of its own.
package: deps
	packaging/build-package.sh $(BUILD)/package

clean:
	rm -rf $(BUILD)
