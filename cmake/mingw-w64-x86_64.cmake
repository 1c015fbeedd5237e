# SPDX-License-Identifier: MIT
# Cross-building for 64-bit Windows with MinGW-w64, and running the results under Wine.
#
# Qt for Windows is built with it too (scripts/build-qt-windows). The launcher is built with that
# Qt, whose folder SKELDRUM_QT_WINDOWS names; the host's Qt, of the same version, runs Qt's code
# generators.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The compilers with POSIX threads, as Qt is built with: the default ones lack std::mutex.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# Passed on to the compiler checks, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKELDRUM_QT_WINDOWS)
if(SKELDRUM_QT_WINDOWS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${SKELDRUM_QT_WINDOWS})
    set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, for its tools")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake
        CACHE PATH "The host Qt's CMake packages")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages too: a Qt of the build machine is no Qt for Windows.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Self-contained programs, so that Wine needs no MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
