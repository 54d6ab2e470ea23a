# Thin wrapper: setup (apt packages), CMake cross build, tests and demo under Wine.
BUILD ?= build
WINE_SESSION := scripts/wine-session.sh

.PHONY: all setup configure build test integration demo screenshots bench robustness package clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -G "$(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo 'Unix Makefiles')" \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake

configure: setup $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j2

# Every test, two at a time in two Wine slots, then the time of each part (scripts/test.sh).
test: configure
	bash scripts/test.sh $(abspath $(BUILD))

integration: configure
	bash scripts/test.sh $(abspath $(BUILD)) -L integration

demo: build
	BUILD_DIR=$(abspath $(BUILD)) $(WINE_SESSION) bash scripts/demo.sh $(abspath $(BUILD))

# The README's pictures, cut from a new demo tour (the one target that writes into the work tree).
screenshots: demo
	python3 scripts/demo/crop.py $(abspath $(BUILD))/out/demo docs/screenshots

bench: build
	BUILD_DIR=$(abspath $(BUILD)) $(WINE_SESSION) bash scripts/bench.sh $(abspath $(BUILD))

robustness: build
	BUILD_DIR=$(abspath $(BUILD)) $(WINE_SESSION) bash scripts/robustness.sh $(abspath $(BUILD))

package: build
	@echo "The players' zip: $$(ls $(abspath $(BUILD))/Scoreboard-*.zip)"

clean:
	rm -rf $(BUILD)
