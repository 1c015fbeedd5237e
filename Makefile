# SPDX-License-Identifier: MIT
# make run: install what is missing, build, open the launcher.
# make test: install what is missing, build, run every test, also under the sanitizers, and
# the Windows program start cross-built and run under Wine.

JOBS ?= $(shell nproc)

.PHONY: all build run test test-default test-sanitize test-windows package format clean

all: build

build:
	@scripts/install-deps build
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	@scripts/install-deps run
	@scripts/run-launcher build/skeldrum

test: test-default test-sanitize test-windows

test-default:
	@scripts/install-deps build test windows
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-sanitize:
	@scripts/install-deps build test
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

test-windows:
	@scripts/install-deps windows
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	ctest --preset windows

package: build
	@scripts/install-deps test
	cd build && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize build-windows build-release
