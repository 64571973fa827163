# SPDX-License-Identifier: MIT

# Builds the .deb into WORK_DIR, checks its relations and the fonts' licence
# text in it, and runs lintian on it; any error from lintian fails, and so
# does any hardening tag, whatever its severity.
#   cmake -D CPACK_CONFIG=... -D CPACK=... -D DPKG_DEB=... -D LINTIAN=... -D WORK_DIR=... -D LICENCE_TEXT=...
#         -P check-deb.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cpack failed")
endif()
file(GLOB deb ${WORK_DIR}/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found '${deb}'")
endif()

function(check_field field expected)
    execute_process(COMMAND ${DPKG_DEB} --field ${deb} ${field} OUTPUT_VARIABLE value)
    foreach(package IN LISTS expected)
        if(NOT value MATCHES "(^|[ ,])${package}( |,|\n|$)")
            message(FATAL_ERROR "${field} lacks ${package}: ${value}")
        endif()
    endforeach()
endfunction()

# Qt's libraries can only be in Depends if they were read off the binary.
check_field(Depends "libqt6widgets6;libqt6serialport6;libc6;qt6-translations-l10n")
# A Chinese system font for the dialogs, not only recommended; the window's
# own fonts are built in.
execute_process(COMMAND ${DPKG_DEB} --field ${deb} Depends OUTPUT_VARIABLE depends)
string(FIND "${depends}" "fonts-wqy-zenhei | fonts-noto-cjk" font)
if(font EQUAL -1)
    message(FATAL_ERROR "Depends lacks fonts-wqy-zenhei | fonts-noto-cjk: ${depends}")
endif()
execute_process(COMMAND ${DPKG_DEB} --field ${deb} Recommends OUTPUT_VARIABLE recommends
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT recommends STREQUAL "")
    message(FATAL_ERROR "Nothing should be only recommended: ${recommends}")
endif()

# The fonts' licence text goes with them, unaltered.
execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${deb} OUTPUT_FILE ${WORK_DIR}/data.tar)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf data.tar ./usr/share/doc/speaker-address/ARPHICPL.TXT
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE failed)
file(SHA256 ${WORK_DIR}/usr/share/doc/speaker-address/ARPHICPL.TXT packaged)
file(SHA256 ${LICENCE_TEXT} original)
if(failed OR NOT packaged STREQUAL original)
    message(FATAL_ERROR "the .deb lacks an unaltered usr/share/doc/speaker-address/ARPHICPL.TXT")
endif()

execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 --display-info ${deb}
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE failed)
message("${report}")
if(report MATCHES "(^|\n)E: ")
    message(FATAL_ERROR "lintian reports errors")
endif()
if(report MATCHES "(^|\n)[A-Z]: [^\n]* hardening-")
    message(FATAL_ERROR "lintian finds the program not hardened")
endif()
if(failed)
    message(FATAL_ERROR "lintian exited with ${failed}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
