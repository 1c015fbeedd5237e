# SPDX-License-Identifier: MIT
# Makes the Windows download from a build tree: an installation into a folder of its own, that
# folder zipped, and an installer of the same files, with SHA256SUMS of the two beside them.
# With SKELDRUM_SIGNING_CERT and SKELDRUM_SIGNING_KEY in the environment (see the script sign),
# the program, the uninstaller and the installer are signed; without them the download is
# unsigned.
#   cmake -DBINARY_DIR=... -DPACKAGE_NAME=... -DSTAGE=... -DZIP=... -DINSTALLER=...
#         -DMAKENSIS=... -DZIP_PROGRAM=... -DNSI=... -DLICENSE_DELETES=... -DICON=...
#         -DVERSION=... -DCOPYRIGHT=... -DSIGN=... -DSOURCE_DATE_EPOCH=... -P package.cmake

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

# The tools below date what they make with it too: strip the program's headers.
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
file(REMOVE_RECURSE ${STAGE})
run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${STAGE}/${PACKAGE_NAME} --strip)
if(signing)
    run(${SIGN} ${STAGE}/${PACKAGE_NAME}/skeldrum.exe)
endif()
# Every file dated as the sources are, in the zip and in what the installer installs; the zip's
# entries in one order, with their times in UTC and no owner or other extra field, so that the
# same sources give the same zip whoever makes it, wherever and whenever.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/${PACKAGE_NAME}/*)
list(SORT files)
foreach(file IN LISTS files)
    run(touch -h -d @${SOURCE_DATE_EPOCH} ${STAGE}/${file})
endforeach()
file(REMOVE ${ZIP})
run(${CMAKE_COMMAND} -E chdir ${STAGE} ${CMAKE_COMMAND} -E env TZ=UTC0 ${ZIP_PROGRAM} -X -D -q -9
    ${ZIP} ${files})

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
# What a player checks a download against, or a rebuild against a download.
cmake_path(GET ZIP PARENT_PATH folder)
cmake_path(GET ZIP FILENAME zip_name)
cmake_path(GET INSTALLER FILENAME installer_name)
file(SHA256 ${ZIP} zip_sum)
file(SHA256 ${INSTALLER} installer_sum)
file(WRITE ${folder}/SHA256SUMS "${zip_sum}  ${zip_name}\n${installer_sum}  ${installer_name}\n")
message("windows-package: ${ZIP}")
message("windows-package: ${INSTALLER}")
message("windows-package: ${folder}/SHA256SUMS")
