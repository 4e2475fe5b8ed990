# make run    set up (Debian packages), build, start Pruner
# make test   set up, build, run every test suite without a display
# make bench  set up, build, run the speed benchmarks
# make fuzz   set up, build with clang, run every fuzz target for FUZZ_SECONDS (60) each
# make install, make package: see the targets below

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds per fuzz target: `make fuzz`, and the short run inside `make test`.
FUZZ_SECONDS ?= 60
FUZZ_CHECK_SECONDS ?= 20
JOBS ?= 2
PREFIX ?= /usr/local
# Everything the build and the tests need on Debian 12.
PACKAGES = cmake make g++ qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools \
	qt6-translations-l10n libgl-dev libhunspell-dev hunspell-en-us libgumbo-dev pkgconf \
	fonts-dejavu-core poppler-utils \
	desktop-file-utils appstream groff-base man-db dpkg-dev clang libclang-rt-14-dev \
	xvfb openbox xdotool xclip x11-utils x11-xkb-utils x11-xserver-utils imagemagick \
	weston qt6-wayland at-spi2-core python3-pyatspi dbus qt6-gtk-platformtheme

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test bench build setup clean sanitize fuzz fuzz-build fuzz-check install package

setup:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing Debian packages:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are not set)."; \
	  echo "Run it from a desktop session; 'make test' needs no display."; \
	  exit 1; \
	fi
	$(BUILD)/ui/pruner

# The offscreen suites, then the end-to-end suites on a real X server and on a
# headless Wayland compositor, then the offscreen suites again under the
# sanitizers.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -LE e2e
	cd $(BUILD) && ctest --output-on-failure -L e2e --no-tests=ignore
	$(MAKE) sanitize
	$(MAKE) fuzz-check

# A second build folder under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPRUNER_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -LE e2e

# The libFuzzer targets of tests/fuzz, built with clang in their own folder.
fuzz-build: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRUNER_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target pruner_fuzzers

# Each target for FUZZ_SECONDS; what it finds is kept for the next run.
fuzz: fuzz-build
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Each target over its seeds, then FUZZ_CHECK_SECONDS of new inputs.
fuzz-check: fuzz-build
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_CHECK_SECONDS) check

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_formatting
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_dialogcommands
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_files
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_window
	bench/prune_vs_tools.sh $(BUILD)/cli/prune

# DESTDIR is honoured, as everywhere.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the program, in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
