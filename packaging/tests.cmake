# SPDX-License-Identifier: MIT

# Checks of the menu entry, the AppStream metainfo, the installed tree and the
# .deb, run by CTest.

# Every test here is labelled so, and left out of the sanitizer pass, which
# checks the program's code, not its package.
set_property(DIRECTORY PROPERTY LABELS packaging)

# appstreamcli exits non-zero on errors and warnings; its infos fail here too.
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    add_test(NAME appstream_metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net ${SPEAKER_METAINFO})
    set_tests_properties(appstream_metainfo_valid PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[EWI]: ")
else()
    message(WARNING "The AppStream check needs appstream (scripts/test installs it); it is left out of this build.")
endif()

# The program as installed has every hardening feature that Debian's flags give
# it. Debian 12's C start-up files carry no control-flow protection, so that
# feature is asked for only where the flags ask for it.
find_program(HARDENING_CHECK hardening-check)
if(HARDENING_CHECK AND DPKG_BUILDFLAGS)
    set(cf_protection OFF)
    if(SPEAKER_HARDENING_FLAGS MATCHES "-fcf-protection")
        set(cf_protection ON)
    endif()
    add_test(NAME installed_binary_hardened
        COMMAND ${CMAKE_COMMAND}
            -D BUILD_DIR=${PROJECT_BINARY_DIR}
            -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/hardening
            -D HARDENING_CHECK=${HARDENING_CHECK}
            -D CF_PROTECTION=${cf_protection}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check-hardening.cmake)
elseif(DPKG_BUILDFLAGS)
    message(WARNING "The hardening check needs devscripts (scripts/test installs it); it is left out of this build.")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(LINTIAN lintian)
find_program(DPKG_DEB dpkg-deb)
if(NOT DESKTOP_FILE_VALIDATE OR NOT LINTIAN OR NOT DPKG_DEB)
    message(WARNING "The packaging checks need desktop-file-utils, lintian and dpkg-dev "
        "(scripts/test installs them); they are left out of this build.")
    return()
endif()

# desktop-file-validate exits 0 on mere warnings, so its output decides too.
add_test(NAME desktop_entry_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${SPEAKER_DESKTOP_ENTRY})
set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error:;warning:;hint:")

add_test(NAME install_tree
    COMMAND ${CMAKE_COMMAND}
        -D BUILD_DIR=${PROJECT_BINARY_DIR}
        -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/install-tree
        -D VERSION=${PROJECT_VERSION}
        -D APPSTREAM_ID=${SPEAKER_APPSTREAM_ID}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/check-install.cmake)

add_test(NAME deb_lintian
    COMMAND ${CMAKE_COMMAND}
        -D CPACK_CONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
        -D CPACK=${CMAKE_CPACK_COMMAND}
        -D DPKG_DEB=${DPKG_DEB}
        -D LINTIAN=${LINTIAN}
        -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/deb
        -D LICENCE_TEXT=${PROJECT_SOURCE_DIR}/ui/fonts/ARPHICPL.TXT
        -P ${CMAKE_CURRENT_SOURCE_DIR}/check-deb.cmake)
set_tests_properties(deb_lintian PROPERTIES TIMEOUT 600)
