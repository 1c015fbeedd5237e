# SPDX-License-Identifier: MIT
# make run: check for a display, install what is missing, build the program, open the launcher.
# make test: install what is missing, build, run every test, also under the sanitizers, and
# the launcher built for Windows and run under Wine.
# make windows-package: the Windows download, a zip and an installer.
# make check-download SUMS=...: those downloads rebuilt, and compared with the checksums given.

JOBS ?= $(shell nproc)

.PHONY: all build run test test-default test-sanitize test-windows windows-build package \
	windows-package check-download format clean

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

# The whole launcher built for Windows with a Qt for Windows of its own (built once a machine,
# into a cache outside the tree), and tested under Wine on an X server of its own.
test-windows: windows-build
	@scripts/install-deps windows
	tests/harness/x-session ctest --preset windows

windows-build:
	@scripts/install-deps windows-build
	@kit=$$(scripts/build-qt-windows) && cmake --preset windows -DSKELDRUM_QT_WINDOWS="$$kit"
	cmake --build --preset windows -j $(JOBS)

# The Windows download: a zip of one folder, and an installer; their paths are printed last.
windows-package: windows-build
	cmake --build --preset windows --target windows_package

# The Debian package, from a build of its own with the program in /usr/games.
package:
	@scripts/install-deps build
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	# The package's members take their modes from the files cpack makes, and so from the umask.
	cd build-package && umask 022 && cpack -G DEB && sha256sum skeldrum_*.deb > SHA256SUMS
	@echo "package: $(CURDIR)/build-package/SHA256SUMS"

# A rebuild of the release the sources are at, compared with the checksums published with its
# downloads: make check-download SUMS=path/to/SHA256SUMS
check-download: package windows-package
	@scripts/check-download "$(SUMS)"

format:
	clang-format -i $$(git ls-files '*.c' '*.cpp' '*.h')

clean:
	rm -rf build build-package build-tests build-sanitize build-windows build-release \
		build-windows-bench
