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

# Our libraries beside the other readers, on the same generated files; the readers missing are
# installed first (npm's into build/compare-node). `make compare COMPARE_FLAGS=--quick` takes a minute.
COMPARE_FLAGS ?=
compare: build
	@bash cmake/install-benchmark-dependencies.sh build/compare-node
	bench/compare --build build/$(PRESET) --node-modules build/compare-node/node_modules $(COMPARE_FLAGS)

clean:
	rm -rf build
