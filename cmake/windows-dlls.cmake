# SPDX-License-Identifier: MIT

# Where the Windows program's DLLs are found when it runs from the build tree
# or is deployed: Qt's, and the MinGW runtime's (libstdc++, libgcc, libssp,
# winpthread).
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(SPEAKER_WINDOWS_DLL_FOLDERS ${qt_core_dll} DIRECTORY)
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${runtime} is")
    endif()
    get_filename_component(folder ${found} DIRECTORY)
    list(APPEND SPEAKER_WINDOWS_DLL_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES SPEAKER_WINDOWS_DLL_FOLDERS)

find_program(SPEAKER_MINGW_OBJDUMP ${SPEAKER_MINGW_TRIPLE}-objdump REQUIRED)
