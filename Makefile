# SPDX-License-Identifier: BSD-3-Clause
# A thin wrapper around the CMake presets. `make demo`, `make test`, `make bench`, `make compare`
# and `make release` install what is missing first.
PRESET ?= default
# Builds and test runs use every core of the machine.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The makes that CMake's build starts below this one print no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build demo test bench compare release clean

all: build

deps:
	@bash scripts/install-dependencies.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# Builds the command-line tool alone (its output in build/demo-build.log) and shows the tool's
# commands and their results on the files in examples/.
demo: deps
	@bash tools/demo.sh $(PRESET) $(JOBS)

# After CTest's own summary, each test that did not run with the reason it gave and how to run it
# (the OpenModelica checks: ZR_OMC=/path/to/omc make test); the status is CTest's.
test: build
	@rm -f build/$(PRESET)/ctest-junit.xml
	@status=0; ctest --preset $(PRESET) -j $(JOBS) --output-junit ctest-junit.xml || status=$$?; \
	python3 tests/skipped_tests.py build/$(PRESET)/ctest-junit.xml; exit $$status

bench: build
	bash bench/run.sh build/$(PRESET)

# Our libraries beside the other readers, on the same generated files; the readers missing are
# installed first (npm's into build/compare-node). `make compare COMPARE_FLAGS=--quick` takes a minute.
COMPARE_FLAGS ?=
compare: build
	@bash scripts/install-benchmark-dependencies.sh build/compare-node
	bench/compare --build build/$(PRESET) --node-modules build/compare-node/node_modules $(COMPARE_FLAGS)

# The Modelica library for download (ZRFile-<version>.zip and .tar.gz, Linux and Windows
# libraries) and the Linux development package, in build/release.
release:
	@bash scripts/make-release.sh build/release

clean:
	rm -rf build
