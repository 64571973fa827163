# SPDX-License-Identifier: MIT

# CPack reads this as it makes each package of the Windows program.

# A Unicode installer for 64-bit Windows, its script read as UTF-8: makensis'
# default stub is 32-bit and ANSI, and a 64-bit-only Wine does nothing with it
# and still exits 0.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS -INPUTCHARSET UTF8)
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
endif()
