# SPDX-License-Identifier: MIT
# How a Qt Test program of the tests is built and run; included by tests/CMakeLists.txt, so that
# every folder of tests has skeldrum_add_test().

find_package(Qt6 6.4 REQUIRED COMPONENTS Test)

# Off screen on Linux; on Windows, the real platform plugin, under Wine on the X server that
# the run is given (tests/harness/x-session), so that a platform's difference shows.
if(WIN32)
    set(skeldrum_test_environment "")
else()
    set(skeldrum_test_environment "QT_QPA_PLATFORM=offscreen")
endif()
if(SKELDRUM_SANITIZE)
    list(APPEND skeldrum_test_environment
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/WineSession.cmake)

# The Windows stand-in games of standins/, each as the macro a test's sources name it by and
# the target that makes it: 64-bit and 32-bit, as the real game is 32-bit.
set(skeldrum_windows_games
    FAKE_WINDOWS_GAME_64 windows_fakegame64
    FAKE_WINDOWS_GAME_32 windows_fakegame32
    DLL_MISSING_WINDOWS_GAME_64 windows_needsdll64
    DLL_MISSING_WINDOWS_GAME_32 windows_needsdll32
    DLL_MISSING_BELOW_WINDOWS_GAME_64 windows_needsmiddledll64
    DLL_MISSING_BELOW_WINDOWS_GAME_32 windows_needsmiddledll32
    MISSING_DLL_64 windows_gonedll64
    MISSING_DLL_32 windows_gonedll32)

# skeldrum_add_test(name [STARTS_GAMES] [WINDOWS_GAMES] [ON_X_SESSION] [LIBRARIES library...])
# builds tst_<name>.cpp of the calling folder into a Qt Test program run by CTest, under Wine
# where it is cross-built. One that starts games also gets the stand-in games and what reads
# their reports; WINDOWS_GAMES gives it the Windows stand-ins' paths (SKELDRUM_WINE_TESTS only).
# ON_X_SESSION runs it on an X server of its own with a window manager (harness/x-session).
function(skeldrum_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "STARTS_GAMES;WINDOWS_GAMES;ON_X_SESSION" ""
        "LIBRARIES")
    add_executable(tst_${name} tst_${name}.cpp)
    target_link_libraries(tst_${name} PRIVATE skeldrum_test_support ${arg_LIBRARIES})
    if(arg_STARTS_GAMES)
        target_link_libraries(tst_${name} PRIVATE skeldrum_launch_test_support)
        target_compile_definitions(tst_${name} PRIVATE FAKE_GAME_PATH="$<TARGET_FILE:fakegame>"
            UNLOADABLE_GAME_PATH="$<TARGET_FILE:needslib>")
        add_dependencies(tst_${name} fakegame needslib)
    endif()
    if(arg_WINDOWS_GAMES)
        set(games ${skeldrum_windows_games})
        while(games)
            list(POP_FRONT games macro target)
            target_compile_definitions(tst_${name} PRIVATE ${macro}="$<TARGET_FILE:${target}>")
        endwhile()
        add_dependencies(tst_${name} windows_games)
    endif()
    if(SKELDRUM_SANITIZE)
        target_compile_definitions(tst_${name} PRIVATE SKELDRUM_SANITIZE)
    endif()
    if(arg_ON_X_SESSION)
        add_test(NAME ${name}
            COMMAND ${PROJECT_SOURCE_DIR}/tests/harness/x-session $<TARGET_FILE:tst_${name}>)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${skeldrum_test_environment}"
            ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=unset:")
    else()
        add_test(NAME ${name} COMMAND tst_${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${skeldrum_test_environment}")
    endif()
    if(CMAKE_CROSSCOMPILING)
        skeldrum_wine_tests(${name})
    endif()
endfunction()
