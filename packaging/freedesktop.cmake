# SPDX-License-Identifier: MIT

# The menu entry and the icon in the hicolor theme, where desktops look for them.

# The entry is named like the window, so that the menu and the task bar agree.
set(CAPTION ${SPEAKER_CAPTION})
set(SPEAKER_DESKTOP_ENTRY ${CMAKE_CURRENT_BINARY_DIR}/speaker-address.desktop)
configure_file(speaker-address.desktop.in ${SPEAKER_DESKTOP_ENTRY} @ONLY)
install(FILES ${SPEAKER_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(images ${PROJECT_SOURCE_DIR}/ui/images)
foreach(size_and_file IN ITEMS 32:icon.png 48:icon-48.png 128:icon-128.png)
    string(REPLACE ":" ";" size_and_file ${size_and_file})
    list(GET size_and_file 0 size)
    list(GET size_and_file 1 file)
    install(FILES ${images}/${file}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME speaker-address.png)
endforeach()

# The AppStream metainfo that software centres list the program from. Its id
# is reverse-DNS; the menu entry it launches keeps its name.
set(SPEAKER_APPSTREAM_ID com.tavro.speaker_address)
set(APPSTREAM_ID ${SPEAKER_APPSTREAM_ID})

# The release it describes is the newest entry of the changelog.
set(changelog ${CMAKE_CURRENT_SOURCE_DIR}/changelog)
file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "No date in the newest entry of ${changelog}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
foreach(part IN ITEMS day month)
    if(${part} LESS 10)
        set(${part} 0${${part}})
    endif()
endforeach()
set(RELEASE_DATE ${year}-${month}-${day})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

set(SPEAKER_METAINFO ${CMAKE_CURRENT_BINARY_DIR}/${SPEAKER_APPSTREAM_ID}.metainfo.xml)
configure_file(metainfo.xml.in ${SPEAKER_METAINFO} @ONLY)
install(FILES ${SPEAKER_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
