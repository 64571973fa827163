# SPDX-License-Identifier: MIT

# The program for Windows as one folder, the way windeployqt lays it out: the
# program file, the DLLs it needs (Qt's and MinGW's runtime) beside it, Qt's
# plugins in their folders, and the licences. CPack makes the installer and
# the zip of that folder: cmake --build build/windows --target package.

# Qt loads these by name at run time, so that no import table lists them:
# the Windows platform, the Windows style and the texture's JPEG reader.
set(SPEAKER_QT_PLUGINS
    Qt6::QWindowsIntegrationPlugin
    Qt6::QWindowsVistaStylePlugin
    Qt6::QJpegPlugin)

install(TARGETS speaker-address RUNTIME DESTINATION .)
set(installed "\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:speaker-address>")
foreach(plugin IN LISTS SPEAKER_QT_PLUGINS)
    get_target_property(type ${plugin} QT_PLUGIN_TYPE)
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${type})
    list(APPEND installed "\${CMAKE_INSTALL_PREFIX}/${type}/$<TARGET_FILE_NAME:${plugin}>")
endforeach()

# Every DLL that the program and the plugins import goes beside the program.
install(CODE "
    set(BINARIES \"${installed}\")
    set(FOLDERS \"${SPEAKER_WINDOWS_DLL_FOLDERS}\")
    set(OBJDUMP \"${SPEAKER_MINGW_OBJDUMP}\")
    set(STRIP \"${CMAKE_STRIP}\")
    set(TO \"\${CMAKE_INSTALL_PREFIX}\")
    include(\"${CMAKE_CURRENT_SOURCE_DIR}/deploy-windows-dlls.cmake\")
")

# The licences of all that the folder holds: the program's, the fonts' (whose
# licence asks for its text to go, unaltered, with every copy), Qt's LGPL
# (with the GPL it builds on) and the notices of MinGW's runtime.
set(qt_licences ${SPEAKER_WINDOWS_QT}/licenses)
set(licences
    ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_SOURCE_DIR}/ui/fonts/ARPHICPL.TXT
    ${qt_licences}/LGPL-3.0-only.txt
    ${qt_licences}/GPL-3.0-only.txt)
install(FILES ${licences} DESTINATION licences)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences RENAME MinGW-GCC-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences RENAME MinGW-w64-runtime.txt)

# One text for the installer's licence page.
set(licence_page ${CMAKE_CURRENT_BINARY_DIR}/licences.txt)
file(WRITE ${licence_page} "")
function(add_to_licence_page title file)
    file(READ ${file} text)
    file(APPEND ${licence_page} "${title}\n\n${text}\n\n")
endfunction()
add_to_licence_page("${PROJECT_NAME} (MIT)" ${PROJECT_SOURCE_DIR}/LICENSE)
add_to_licence_page("The fonts built into the program (Arphic Public License)" ${PROJECT_SOURCE_DIR}/ui/fonts/ARPHICPL.TXT)
add_to_licence_page("Qt 6 (GNU LGPL 3.0)" ${qt_licences}/LGPL-3.0-only.txt)
file(APPEND ${licence_page}
    "The GNU GPL 3.0 that the LGPL builds on, and the notices of the MinGW-w64 runtime, are in the licences folder.\n")

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_VENDOR "Tavro")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sets the address number of addressable loudspeakers")
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${SPEAKER_CAPTION}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
set(CPACK_PACKAGE_EXECUTABLES speaker-address "${SPEAKER_CAPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${licence_page})
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "${SPEAKER_CAPTION}")
set(CPACK_NSIS_PACKAGE_NAME "${SPEAKER_CAPTION}")
set(CPACK_NSIS_INSTALLED_ICON_NAME speaker-address.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/images/speaker-address.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/images/speaker-address.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# Read when CPack packages; it keeps what CPackConfig.cmake cannot quote.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows-cpack.cmake)
