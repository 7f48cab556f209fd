# A thin wrapper around the CMake presets. `make demo`, `make test`, `make bench` and `make compare`
# install what is missing first.
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build demo test bench compare clean

all: build

deps:
	@bash cmake/install-dependencies.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# Builds the command-line tool alone (its output in build/demo-build.log) and shows the tool's
# commands and their results on the files in examples/.
demo: deps
	@bash tools/demo.sh $(PRESET) $(JOBS)

test: build
	ctest --preset $(PRESET)

bench: build
	bash bench/run.sh build/$(PRESET)

# Our libraries beside pandas, numpy and configparser, on the same generated files.
compare: build
	@bash cmake/install-benchmark-dependencies.sh
	bench/compare --build build/$(PRESET)

clean:
	rm -rf build
