# SPDX-License-Identifier: MIT

# The .deb: cmake --build build/run --target package, or cpack in build/run.
set(SPEAKER_DEB_MAINTAINER
    "speaker-address maintainers <maintainers@users.noreply.c-seed-e279e838.example>"
    CACHE STRING "Maintainer field of the .deb")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "Tavro")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set the address number of addressable loudspeakers")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop tool for installers: it sets the address number of addressable\n"
    "loudspeakers on a control bus, one loudspeaker at a time, by writing an\n"
    "address frame to COM1 or COM2 (any serial device, such as a USB adapter,\n"
    "can stand for either). The window is in Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SPEAKER_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Qt and the C++ runtime, as the binary links them (needs dpkg-shlibdeps and file).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window brings its own fonts, which hold only its own characters;
# message boxes, dialogs, menus and tooltips are drawn in the system's, and
# without a Chinese one they would fall back on those few. Qt's own texts in
# them (确定, 取消, 保存) come from Qt's Chinese translation. The libraries
# read off the binary are added to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-wqy-zenhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
