# SPDX-License-Identifier: MIT

# windows_imports(OBJDUMP BINARY OUT): the DLLs a Windows program file or DLL
# imports, by name in lower case (Windows reads them in any case), as MinGW's
# objdump reads them from its import table.
function(windows_imports objdump binary out)
    execute_process(COMMAND ${objdump} -p ${binary} OUTPUT_VARIABLE header RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objdump -p ${binary} failed")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${header}")
    list(TRANSFORM imports REPLACE "^DLL Name: " "")
    list(TRANSFORM imports TOLOWER)
    set(${out} ${imports} PARENT_SCOPE)
endfunction()
