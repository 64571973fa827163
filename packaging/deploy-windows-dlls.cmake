# SPDX-License-Identifier: MIT

# Puts beside the Windows program every DLL that it and its plugins import,
# and those that these import in turn, as windeployqt does: each is looked
# for by name, in any case as Windows does, in the folders given. What is
# found nowhere there is Windows' own (check-windows-deploy.cmake holds that
# to a list). Everything is stripped of its symbols: Debian's C++ runtime DLL
# alone carries 20 MB of them. Run at install time:
#   BINARIES  the program and its plugins, as installed
#   FOLDERS   where DLLs are found (Qt's, the compiler's runtime)
#   OBJDUMP   MinGW's objdump
#   STRIP     MinGW's strip
#   TO        the folder beside the program
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/windows-imports.cmake)

foreach(folder IN LISTS FOLDERS)
    file(GLOB dlls ${folder}/*.dll)
    foreach(dll IN LISTS dlls)
        get_filename_component(name ${dll} NAME)
        string(TOLOWER ${name} name)
        if(NOT DEFINED found_${name})
            set(found_${name} ${dll})
        endif()
    endforeach()
endforeach()

set(queue ${BINARIES})
set(deployed)
while(queue)
    list(POP_FRONT queue binary)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "strip ${binary} failed")
    endif()
    windows_imports(${OBJDUMP} ${binary} imports)
    foreach(name IN LISTS imports)
        if(NOT DEFINED found_${name} OR name IN_LIST deployed)
            continue()
        endif()
        list(APPEND deployed ${name})
        file(INSTALL ${found_${name}} DESTINATION ${TO})
        get_filename_component(copied ${found_${name}} NAME)
        list(APPEND queue ${TO}/${copied})
    endforeach()
endwhile()
