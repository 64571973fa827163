# SPDX-License-Identifier: MIT

# Installs into a temporary DESTDIR, stripped as the .deb has it, and runs
# hardening-check (devscripts) on the program there.
# CF_PROTECTION=OFF leaves out control-flow protection, which the build flags
# did not ask for.
#   cmake -D BUILD_DIR=... -D WORK_DIR=... -D HARDENING_CHECK=... -D CF_PROTECTION=ON|OFF -P check-hardening.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr --strip
    OUTPUT_QUIET
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(options)
if(NOT CF_PROTECTION)
    list(APPEND options --nocfprotection)
endif()
execute_process(COMMAND ${HARDENING_CHECK} ${options} ${WORK_DIR}/usr/bin/speaker-address
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE failed)
message("${report}")
if(failed)
    message(FATAL_ERROR "hardening-check found a feature missing")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
