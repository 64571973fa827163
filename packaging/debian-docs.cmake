# SPDX-License-Identifier: MIT

# Copyright, changelog and manual page, as Debian expects them beside a program.
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# -n leaves out name and time stamp, so the same text always packs the same.
function(gzip_file source target)
    add_custom_command(OUTPUT ${target}
        COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${source} > ${target}
        DEPENDS ${source}
        VERBATIM)
endfunction()

set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
set(manual_gz ${CMAKE_CURRENT_BINARY_DIR}/speaker-address.1.gz)
gzip_file(${CMAKE_CURRENT_SOURCE_DIR}/changelog ${changelog_gz})
gzip_file(${CMAKE_CURRENT_SOURCE_DIR}/speaker-address.1 ${manual_gz})
add_custom_target(debian-docs ALL DEPENDS ${changelog_gz} ${manual_gz})

install(FILES copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${manual_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
