# SPDX-License-Identifier: MIT
# What a download says of the sources it was built from, so that anyone can build it again and
# compare: the commit (SKELDRUM_COMMIT, or read from git: "unknown" outside a checkout, and
# marked so when the checkout has changes), and the time every file the build makes is dated
# with: SOURCE_DATE_EPOCH where it is set, as Debian's tools set it, or else that commit's time,
# or else the newest entry of the changelog.
#
# Sets skeldrum_commit and SKELDRUM_SOURCE_DATE_EPOCH, and has the tools the build runs date
# what they make with the latter.

set(SKELDRUM_COMMIT "" CACHE STRING "The commit the sources are of; read from git when empty")
set(skeldrum_commit "${SKELDRUM_COMMIT}")
set(commit_time "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 "--format=%h %ct"
        --abbrev=7 OUTPUT_VARIABLE head RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND head MATCHES "^([0-9a-f]+) ([0-9]+)$")
        set(commit_time ${CMAKE_MATCH_2})
        if(NOT skeldrum_commit)
            set(skeldrum_commit ${CMAKE_MATCH_1})
            execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} status --porcelain
                --untracked-files=no OUTPUT_VARIABLE changes)
            if(changes)
                string(APPEND skeldrum_commit "+changes")
            endif()
        endif()
        # Read again when the checkout moves to another commit, by a commit or a checkout, and
        # not only when make configures anew: HEAD, the branch it names, and the packed refs.
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} symbolic-ref -q HEAD
            OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(git_paths --git-path HEAD --git-path packed-refs)
        if(branch)
            list(APPEND git_paths --git-path ${branch})
        endif()
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse
            --path-format=absolute ${git_paths} OUTPUT_VARIABLE git_files
            OUTPUT_STRIP_TRAILING_WHITESPACE)
        string(REPLACE "\n" ";" git_files "${git_files}")
        foreach(file IN LISTS git_files)
            if(EXISTS "${file}")
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
            endif()
        endforeach()
    endif()
endif()
if(NOT skeldrum_commit)
    set(skeldrum_commit unknown)
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SKELDRUM_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(commit_time)
    set(SKELDRUM_SOURCE_DATE_EPOCH ${commit_time})
else()
    file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog signature REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- [^>]*>  " "" changelog_date "${signature}")
    execute_process(COMMAND date -d "${changelog_date}" +%s OUTPUT_VARIABLE
        SKELDRUM_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT SKELDRUM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is no time: '${SKELDRUM_SOURCE_DATE_EPOCH}'")
endif()
# The tools the build runs date what they make with it: rcc the window's description in the
# program, whose file time would be the checkout's.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
    "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SKELDRUM_SOURCE_DATE_EPOCH}")
