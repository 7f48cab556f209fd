# A thin wrapper around the CMake presets. `make test` and `make bench` install what is missing first.
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build test bench clean

all: build

deps:
	@bash cmake/install-dependencies.sh

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET)

bench: build
	bash bench/run.sh build/$(PRESET)

clean:
	rm -rf build
