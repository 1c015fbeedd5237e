# SPDX-License-Identifier: MIT
# A Wine of the build tree's own for tests: its prefix, home and temporary folder under
# build/wine, one server started before the tests that need it and stopped after them.
#
#   skeldrum_wine_tests(TEST...)   makes the named tests use it

set(skeldrum_wine_environment
    "WINEPREFIX=${PROJECT_BINARY_DIR}/wine/prefix"
    "HOME=${PROJECT_BINARY_DIR}/wine/home"
    "TMPDIR=${PROJECT_BINARY_DIR}/wine/tmp"
    "WINEDEBUG=-all"
    # A program that crashes ends, rather than wait in Wine's debugger for someone to look.
    "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
    # Wine hands no QT_ variable of Linux to a Windows program, but takes WINEQT_ for QT_.
    # Without a console, Qt would send its messages and the tests' results to the debugger.
    "WINEQT_FORCE_STDERR_LOGGING=1")

function(skeldrum_wine_tests)
    # One session for the whole build tree, whichever folder asks first.
    get_property(started GLOBAL PROPERTY skeldrum_wine_session)
    if(NOT started)
        set_property(GLOBAL PROPERTY skeldrum_wine_session ON)
        set(session ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-session)
        add_test(NAME wine_start COMMAND ${session} start)
        add_test(NAME wine_stop COMMAND ${session} stop)
        set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
        set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
        set_tests_properties(wine_start wine_stop PROPERTIES
            ENVIRONMENT "${skeldrum_wine_environment}")
    endif()
    foreach(test IN LISTS ARGN)
        get_test_property(${test} ENVIRONMENT environment)
        if(NOT environment)
            set(environment "")
        endif()
        get_test_property(${test} FIXTURES_REQUIRED fixtures)
        if(NOT fixtures)
            set(fixtures "")
        endif()
        # One at a time: a test may put DLLs into the prefix's system folders, where Wine
        # would find them for another test's game.
        set_tests_properties(${test} PROPERTIES
            FIXTURES_REQUIRED "${fixtures};wine"
            ENVIRONMENT "${environment};${skeldrum_wine_environment}"
            RESOURCE_LOCK skeldrum_wine_prefix)
    endforeach()
endfunction()
