# A thin wrapper around the CMake presets. `make demo`, `make test`, `make bench`, `make compare`
# and `make release` install what is missing first.
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build demo test bench compare release clean

all: build

deps:
	@bash scripts/install-dependencies.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# Builds the command-line tool alone and shows it on the files in examples/.
ZRFILE = build/$(PRESET)/tools/zrfile
demo: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target zrfile
	$(ZRFILE) ini examples/parameters.ini
	$(ZRFILE) ini examples/parameters.ini controller gain --real --strict
	$(ZRFILE) ini examples/parameters.ini controller time_constant --int
	$(ZRFILE) ini examples/parameters.ini "" title
	$(ZRFILE) csv examples/table.csv --header-lines 1
	$(ZRFILE) csv examples/table.csv --header-lines 1 --block 2 2 3 2

test: build
	ctest --preset $(PRESET)

bench: build
	bash bench/run.sh build/$(PRESET)

# Our libraries beside pandas, numpy and configparser, on the same generated files.
compare: build
	@bash scripts/install-benchmark-dependencies.sh
	bench/compare --build build/$(PRESET)

# The Modelica library for download (ZRFile-<version>.zip and .tar.gz, Linux and Windows
# libraries) and the Linux development package, in build/release.
release:
	@bash scripts/make-release.sh build/release

clean:
	rm -rf build
