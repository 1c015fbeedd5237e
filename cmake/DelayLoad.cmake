# SPDX-License-Identifier: MIT
# Delay-loading of the system DLLs that are not KnownDLLs, for a program built with MinGW-w64.
#
# Windows resolves a program's static imports before the program runs, and looks for a DLL
# that is not one of the KnownDLLs in the program's own folder first: one planted beside a
# downloaded program is loaded. A delay-loaded DLL is loaded only when the program first calls
# into it, after it has restricted the search to System32 (app/dllsearch_win.cpp).
#
#   skeldrum_delay_load(TARGET LIBRARY...)
#     makes each LIBRARY (an import library's name, as Qt's targets link it: uxtheme, ...) a
#     delay-load library of the same name, found before the system's for TARGET's link; and
#     gives TARGET's sources delayloadeddlls.h, whose SKELDRUM_DELAY_LOADED_DLLS lists the DLLs'
#     names as wide strings, for the program to load them from System32 itself.

find_program(SKELDRUM_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
find_program(SKELDRUM_NM NAMES x86_64-w64-mingw32-nm REQUIRED)

function(skeldrum_delay_load target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay-load)
    # Made anew each time: a library left from a DLL since taken off the list would still be
    # found first, and that DLL still delay-loaded.
    file(GLOB made ${folder}/lib*.a ${folder}/*.def)
    if(made)
        file(REMOVE ${made})
    endif()
    file(MAKE_DIRECTORY ${folder})
    set(names "")
    foreach(library IN LISTS ARGN)
        find_library(import_${library} NAMES lib${library}.a NO_CACHE REQUIRED)
        # The DLL it names, and every function it exports, by name.
        execute_process(COMMAND ${SKELDRUM_DLLTOOL} --identify ${import_${library}}
            OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${SKELDRUM_NM} -g --defined-only ${import_${library}}
            OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX MATCHALL " I __imp_[^\n]+" imports "${symbols}")
        list(TRANSFORM imports REPLACE " I __imp_" "")
        list(REMOVE_DUPLICATES imports)
        list(SORT imports)
        list(JOIN imports "\n    " exports)
        file(WRITE ${folder}/${library}.def "LIBRARY \"${dll}\"\nEXPORTS\n    ${exports}\n")
        # Made in its folder, as dlltool names the library's symbols after the path it is given.
        execute_process(COMMAND ${SKELDRUM_DLLTOOL} --input-def ${library}.def
            --dllname ${dll} --output-delaylib lib${library}.a
            WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
        string(APPEND names " L\"${dll}\",")
        # Found through the search path, which the link does not depend on by itself: linked
        # again whenever they are made, as after the list changes.
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${folder}/lib${library}.a)
    endforeach()
    file(CONFIGURE OUTPUT ${folder}/include/delayloadeddlls.h CONTENT
        "// The DLLs the program delay-loads, made by cmake/DelayLoad.cmake.\n#pragma once\n#define SKELDRUM_DELAY_LOADED_DLLS${names}\n")
    target_include_directories(${target} PRIVATE ${folder}/include)
    # Searched before the system's folder, so that -luxtheme finds the delay-load library.
    target_link_directories(${target} BEFORE PRIVATE ${folder})
endfunction()
