# SPDX-License-Identifier: MIT

# Installs into a temporary DESTDIR and checks that what the menu entry names
# is where a freedesktop desktop looks for it.
#   cmake -D BUILD_DIR=... -D WORK_DIR=... -D VERSION=... -D APPSTREAM_ID=... -P check-install.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(usr ${WORK_DIR}/usr)

function(entry_value key out)
    file(STRINGS ${usr}/share/applications/speaker-address.desktop line REGEX "^${key}=")
    if(NOT line)
        message(FATAL_ERROR "the menu entry has no ${key}=")
    endif()
    string(REPLACE "${key}=" "" value "${line}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()

entry_value(Exec program)
entry_value(Icon icon)

# Running it shows that the program the entry starts is there and executable.
execute_process(COMMAND ${usr}/bin/${program} --version
    OUTPUT_VARIABLE version_output RESULT_VARIABLE failed)
if(failed OR NOT version_output MATCHES "^speaker-address ${VERSION}\n")
    message(FATAL_ERROR "${usr}/bin/${program} --version gave '${version_output}' (exit ${failed})")
endif()

# Width and height stand in a PNG's IHDR chunk, at bytes 16 to 23.
function(check_png path size)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "missing ${path}")
    endif()
    file(READ ${path} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${path} is ${width} x ${height}, not a ${size} x ${size} PNG")
    endif()
endfunction()

foreach(size IN ITEMS 32 48 128)
    check_png(${usr}/share/icons/hicolor/${size}x${size}/apps/${icon}.png ${size})
endforeach()

# The metainfo is where software centres look, and launches the menu entry above.
set(metainfo ${usr}/share/metainfo/${APPSTREAM_ID}.metainfo.xml)
if(NOT EXISTS ${metainfo})
    message(FATAL_ERROR "missing ${metainfo}")
endif()
file(STRINGS ${metainfo} launchable REGEX "<launchable type=\"desktop-id\">speaker-address.desktop</launchable>")
if(NOT launchable)
    message(FATAL_ERROR "${metainfo} does not launch speaker-address.desktop")
endif()

foreach(doc IN ITEMS doc/speaker-address/copyright doc/speaker-address/ARPHICPL.TXT doc/speaker-address/changelog.gz
                      man/man1/speaker-address.1.gz)
    if(NOT EXISTS ${usr}/share/${doc})
        message(FATAL_ERROR "missing ${usr}/share/${doc}")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
