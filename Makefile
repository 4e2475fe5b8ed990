# make run    set up (Debian packages), build, start Pruner
# make test   set up, build, run every test suite without a display
# make bench  set up, build, run the speed benchmarks

BUILD ?= build
JOBS ?= 2
# Everything the build and the tests need on Debian 12.
PACKAGES = cmake make g++ qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core poppler-utils

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test bench build setup clean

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

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_formatting
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/bench_window

clean:
	rm -rf $(BUILD)
