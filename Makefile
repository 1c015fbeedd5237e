# SPDX-License-Identifier: MIT
# make run: check for a display, install what is missing, build the program, open the launcher.
# make test: install what is missing, build, run every test, also under the sanitizers, and
# the Windows program start cross-built and run under Wine.

JOBS ?= $(shell nproc)

.PHONY: all build run test test-default test-sanitize test-windows package format clean

all: build

# The program alone: no test tool is needed to configure or build it.
build:
	@scripts/install-deps build
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The display is checked before anything is installed or built, so that a machine without one
# is told so at once.
run:
	@scripts/run-launcher --check
	@$(MAKE) --no-print-directory build
	@scripts/run-launcher build/skeldrum

test: test-default test-sanitize test-windows

test-default:
	@scripts/install-deps build test windows
	cmake --preset tests
	cmake --build --preset tests -j $(JOBS)
	ctest --preset tests -j $(JOBS)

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

# The Debian package, from a build of its own with the program in /usr/games.
package:
	@scripts/install-deps build
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	cd build-package && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-package build-tests build-sanitize build-windows build-release
