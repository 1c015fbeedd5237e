# SPDX-License-Identifier: MIT
# The tests of the window and of what it stands on, through Qt Test; included by
# CMakeLists.txt wherever the window is built.

find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

# Off screen on Linux; on Windows, the real platform plugin, under Wine on the X server that
# the run is given (tests/windows/x-session), so that a platform's difference shows.
if(WIN32)
    set(test_environment "")
else()
    set(test_environment "QT_QPA_PLATFORM=offscreen")
endif()
if(SKELDRUM_SANITIZE)
    list(APPEND test_environment
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

add_library(skeldrum_test_support STATIC modalboxes.cpp windowfixture.cpp)
target_link_libraries(skeldrum_test_support PUBLIC skeldrum_startup skeldrum_window Qt6::Test)
# The version the launcher names in its caption (caption.h).
target_compile_definitions(skeldrum_test_support PUBLIC SKELDRUM_VERSION="${PROJECT_VERSION}")

# skeldrum_add_test(name [STARTS_GAMES]) builds tst_<name>.cpp into a Qt Test program run by
# CTest; one that starts games also gets the fake game and what reads its reports.
function(skeldrum_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "STARTS_GAMES" "" "")
    add_executable(tst_${name} tst_${name}.cpp)
    target_link_libraries(tst_${name} PRIVATE skeldrum_test_support)
    if(arg_STARTS_GAMES)
        target_link_libraries(tst_${name} PRIVATE skeldrum_launch_test_support)
        target_compile_definitions(tst_${name} PRIVATE FAKE_GAME_PATH="$<TARGET_FILE:fakegame>")
        target_compile_definitions(tst_${name} PRIVATE
            UNLOADABLE_GAME_PATH="$<TARGET_FILE:needslib>")
        add_dependencies(tst_${name} fakegame needslib)
    endif()
    if(SKELDRUM_SANITIZE)
        target_compile_definitions(tst_${name} PRIVATE SKELDRUM_SANITIZE)
    endif()
    add_test(NAME ${name} COMMAND tst_${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${test_environment}")
endfunction()

skeldrum_add_test(aboutpage)
skeldrum_add_test(commandline)
skeldrum_add_test(enterrepeats)
skeldrum_add_test(formreader)
skeldrum_add_test(mainwindow)
skeldrum_add_test(messagebox)
if(CMAKE_CROSSCOMPILING)
    include(WineSession)
    skeldrum_wine_tests(aboutpage commandline enterrepeats formreader mainwindow messagebox)
endif()

# Starting games, and what a POSIX system lets the tests see of them.
if(NOT WIN32)
    # The stand-in for the game that the launch tests start. It reports the signal handlers it
    # inherited, so it must not bring the sanitizers' own.
    add_executable(fakegame fakegame.cpp)
    target_compile_options(fakegame PRIVATE -fno-sanitize=all)
    target_link_options(fakegame PRIVATE -fno-sanitize=all)

    # A game that cannot be loaded: linked against a library, and not told where it is.
    add_library(skeldrum_gone SHARED gonelib.cpp)
    add_executable(needslib needslib.cpp)
    target_link_libraries(needslib PRIVATE skeldrum_gone)
    set_target_properties(needslib PROPERTIES SKIP_BUILD_RPATH ON)
    foreach(target skeldrum_gone needslib)
        target_compile_options(${target} PRIVATE -fno-sanitize=all)
        target_link_options(${target} PRIVATE -fno-sanitize=all)
    endforeach()

    add_library(skeldrum_launch_test_support STATIC gamereports.cpp launchfixture.cpp
        processes.cpp)
    target_link_libraries(skeldrum_launch_test_support PUBLIC skeldrum_test_support)

    skeldrum_add_test(endurance STARTS_GAMES)
    skeldrum_add_test(launch STARTS_GAMES)
    skeldrum_add_test(wine STARTS_GAMES)

    if(SKELDRUM_WINE_TESTS)
        # Windows games of the tests' own, 64-bit and 32-bit as the real one is, started through
        # the real Wine.
        find_program(MINGW64_CXX x86_64-w64-mingw32-g++ REQUIRED)
        find_program(MINGW32_CXX i686-w64-mingw32-g++ REQUIRED)
        find_program(MINGW64_DLLTOOL x86_64-w64-mingw32-dlltool REQUIRED)
        find_program(MINGW32_DLLTOOL i686-w64-mingw32-dlltool REQUIRED)
        find_program(WINE wine REQUIRED)
        set(fakegame_exes "")
        set(windows ${CMAKE_CURRENT_SOURCE_DIR}/windows)
        foreach(bits 64 32)
            set(exe ${CMAKE_CURRENT_BINARY_DIR}/fakegame_win${bits}.exe)
            add_custom_command(OUTPUT ${exe}
                COMMAND ${MINGW${bits}_CXX} -O2 -static -municode -o ${exe}
                    ${windows}/fakegame_win.cpp
                DEPENDS windows/fakegame_win.cpp
                COMMENT "Cross-building the ${bits}-bit Windows fake game")
            # A game that imports a DLL nobody ships: only its import library is made.
            set(imports ${CMAKE_CURRENT_BINARY_DIR}/libskeldrum_gone${bits}.a)
            set(needsdll ${CMAKE_CURRENT_BINARY_DIR}/needsdll_win${bits}.exe)
            add_custom_command(OUTPUT ${needsdll}
                COMMAND ${MINGW${bits}_DLLTOOL} -d ${windows}/skeldrum_gone.def -l ${imports}
                COMMAND ${MINGW${bits}_CXX} -O2 -static -o ${needsdll}
                    ${windows}/needsdll_win.cpp ${imports}
                DEPENDS windows/needsdll_win.cpp windows/skeldrum_gone.def
                COMMENT "Cross-building the ${bits}-bit Windows game that misses a DLL")
            list(APPEND fakegame_exes ${exe} ${needsdll})
        endforeach()
        add_custom_target(fakegame_win_exe ALL DEPENDS ${fakegame_exes})
        skeldrum_add_test(realwine STARTS_GAMES)
        add_dependencies(tst_realwine fakegame_win_exe)
        target_compile_definitions(tst_realwine PRIVATE
            FAKE_WINDOWS_GAME_64="${CMAKE_CURRENT_BINARY_DIR}/fakegame_win64.exe"
            FAKE_WINDOWS_GAME_32="${CMAKE_CURRENT_BINARY_DIR}/fakegame_win32.exe"
            DLL_MISSING_WINDOWS_GAME_64="${CMAKE_CURRENT_BINARY_DIR}/needsdll_win64.exe"
            DLL_MISSING_WINDOWS_GAME_32="${CMAKE_CURRENT_BINARY_DIR}/needsdll_win32.exe")
        include(WineSession)
        skeldrum_wine_tests(realwine)
    endif()

    # The Debian package, with the desktop files and the rest it carries beside the program,
    # checked as the distribution and software centres check it.
    if(NOT SKELDRUM_SANITIZE)
        add_test(NAME package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package_check.sh
            ${PROJECT_BINARY_DIR})
    endif()

    # The program itself, on an X server of its own with a window manager, each scenario
    # reported as it passes or fails.
    set(desktop_environment "SKELDRUM_PROGRAM=$<TARGET_FILE:skeldrum>"
        "SKELDRUM_VERSION=${PROJECT_VERSION}" "FAKE_GAME=$<TARGET_FILE:fakegame>"
        # No byte code written into the source tree.
        PYTHONDONTWRITEBYTECODE=1)
    set(x_server ${CMAKE_CURRENT_SOURCE_DIR}/x-server)
    add_test(NAME launcher_on_desktop
        COMMAND ${x_server} 800x600 /usr/bin/python3
            ${CMAKE_CURRENT_SOURCE_DIR}/launcher_on_desktop.py)
    # The names a screen reader reads, over the accessibility bus of a session of its own.
    add_test(NAME accessible_names
        COMMAND ${x_server} 800x600 dbus-run-session -- /usr/bin/python3
            ${CMAKE_CURRENT_SOURCE_DIR}/accessible_names.py)
    # Keys typed while a real screen reader listens to them.
    add_test(NAME screen_reader
        COMMAND ${x_server} 800x600 dbus-run-session -- /usr/bin/python3
            ${CMAKE_CURRENT_SOURCE_DIR}/screen_reader.py)
    # Skipped while a screen reader of the user's own runs, as only one can.
    set_tests_properties(screen_reader PROPERTIES SKIP_RETURN_CODE 77)
    # The headings on a dark desktop and a light one, measured on screenshots.
    add_test(NAME dark_desktop
        COMMAND ${x_server} 800x600 /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/dark_desktop.py)
    # Files dragged from a real file manager.
    add_test(NAME file_manager_drop
        COMMAND ${x_server} 1024x768 dbus-run-session -- /usr/bin/python3
            ${CMAKE_CURRENT_SOURCE_DIR}/file_manager_drop.py)
    # Under the X server, not offscreen.
    set_tests_properties(launcher_on_desktop accessible_names screen_reader dark_desktop
        file_manager_drop PROPERTIES
        ENVIRONMENT "${test_environment};${desktop_environment}"
        ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=unset:")
endif()
