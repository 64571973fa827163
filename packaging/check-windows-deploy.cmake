# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/windows-imports.cmake)

# Installs the Windows program into a folder of its own, as the installer and
# the zip hold it, and reads every program file and DLL there with objdump:
# each DLL imported is either in the folder or one of Windows' own, and the
# program asks for address-space layout randomisation (with 64-bit entropy),
# data execution prevention and the stack protector's checks.
#   cmake -D BUILD_DIR=... -D WORK_DIR=... -D OBJDUMP=... -P check-windows-deploy.cmake

# What every Windows 10 has in System32 and the program's DLLs may import.
set(windows_own
    advapi32 authz bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 d3d12 d3d9 dcomp dwmapi dwrite dxgi gdi32
    imm32 kernel32 mpr msvcrt netapi32 ntdll ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv
    uxtheme version winmm winspool.drv ws2_32 wtsapi32)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR} --strip
    OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

file(GLOB shipped RELATIVE ${WORK_DIR} ${WORK_DIR}/*.dll)
string(TOLOWER "${shipped}" shipped)
file(GLOB_RECURSE binaries ${WORK_DIR}/*.exe ${WORK_DIR}/*.dll)
set(missing)
foreach(binary IN LISTS binaries)
    windows_imports(${OBJDUMP} ${binary} imports)
    foreach(dll IN LISTS imports)
        string(REGEX REPLACE "\\.dll$" "" name "${dll}")
        if(NOT dll IN_LIST shipped AND NOT name IN_LIST windows_own AND NOT dll IN_LIST windows_own
           AND NOT dll MATCHES "^api-ms-win-")
            file(RELATIVE_PATH shown ${WORK_DIR} ${binary})
            list(APPEND missing "${shown} imports ${dll}")
        endif()
    endforeach()
    message("${binary}: ${imports}")
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "Not in the folder and not Windows' own:\n  ${missing}")
endif()

set(program ${WORK_DIR}/speaker-address.exe)
execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE header)
string(REGEX MATCH "DllCharacteristics[^\n]*\n(\t\t[^\n]*\n)*" characteristics "${header}")
message("${characteristics}")
foreach(flag HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
    if(NOT characteristics MATCHES "${flag}")
        message(FATAL_ERROR "speaker-address.exe lacks ${flag}")
    endif()
endforeach()
if(NOT header MATCHES "__stack_chk_fail")
    message(FATAL_ERROR "speaker-address.exe has no stack protector's checks")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
