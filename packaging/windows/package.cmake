# SPDX-License-Identifier: MIT
# Makes the Windows download from a build tree: an installation into a folder of its own, that
# folder zipped, and an installer of the same files. Stripped, and dated as the release, so that
# the same sources give the same zip. With SKELDRUM_SIGNING_CERT and SKELDRUM_SIGNING_KEY in the
# environment (see the script sign), the program, the uninstaller and the installer are signed;
# without them the download is unsigned.
#   cmake -DBINARY_DIR=... -DPACKAGE_NAME=... -DSTAGE=... -DZIP=... -DINSTALLER=...
#         -DMAKENSIS=... -DNSI=... -DLICENSE_DELETES=... -DICON=... -DVERSION=...
#         -DCOPYRIGHT=... -DSIGN=... -P package.cmake

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        list(GET ARGN 0 program)
        message(FATAL_ERROR "windows-package: ${program} failed: ${status}")
    endif()
endfunction()

set(signing OFF)
if(DEFINED ENV{SKELDRUM_SIGNING_CERT} OR DEFINED ENV{SKELDRUM_SIGNING_KEY})
    if(NOT EXISTS "$ENV{SKELDRUM_SIGNING_CERT}" OR NOT EXISTS "$ENV{SKELDRUM_SIGNING_KEY}")
        message(FATAL_ERROR "windows-package: signing needs both SKELDRUM_SIGNING_CERT and "
            "SKELDRUM_SIGNING_KEY, each naming a file")
    endif()
    set(signing ON)
endif()

file(REMOVE_RECURSE ${STAGE})
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${STAGE}/${PACKAGE_NAME} --strip)
if(signing)
    run(${SIGN} ${STAGE}/${PACKAGE_NAME}/skeldrum.exe)
endif()
run(${CMAKE_COMMAND} -E chdir ${STAGE} ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip
    "--mtime=2026-12-16 12:00:00 UTC" ${PACKAGE_NAME})

set(nsis_options -V2 -DSTAGE=${STAGE}/${PACKAGE_NAME} -DLICENSE_DELETES=${LICENSE_DELETES}
    -DOUTFILE=${INSTALLER} -DICON=${ICON} -DVERSION=${VERSION} "-DCOPYRIGHT=${COPYRIGHT}")
if(signing)
    # The uninstaller is made inside makensis, and signed there before it is packed.
    list(APPEND nsis_options "-DSIGN=${SIGN}")
endif()
run(${MAKENSIS} ${nsis_options} ${NSI})
if(signing)
    run(${SIGN} ${INSTALLER})
endif()
message("windows-package: ${ZIP}")
message("windows-package: ${INSTALLER}")
