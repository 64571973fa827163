# SPDX-License-Identifier: MIT

# Checks of the deployed Windows folder, run by CTest on the build machine.
set_property(DIRECTORY PROPERTY LABELS packaging)

# Nothing the program or its plugins import is missing, and the program file
# carries Windows' hardening.
add_test(NAME windows_deploy_complete
    COMMAND ${CMAKE_COMMAND}
        -D BUILD_DIR=${PROJECT_BINARY_DIR}
        -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/deploy-check
        -D OBJDUMP=${SPEAKER_MINGW_OBJDUMP}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/check-windows-deploy.cmake)

# Explorer shows the program's name and version from its version resource,
# which windres reads as UTF-8.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME windows_version_resource
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/check-version-resource.py
        $<TARGET_FILE:speaker-address> ${SPEAKER_CAPTION} ${PROJECT_VERSION})
