# SPDX-License-Identifier: MIT

# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which Qt needs for std::thread). SPEAKER_WINDOWS_QT names the Qt for
# Windows that scripts/windows-qt built; the build machine's own Qt 6.4 gives
# the tools (moc, uic, rcc), as Qt's cross builds ask.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SPEAKER_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SPEAKER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SPEAKER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SPEAKER_MINGW_TRIPLE}-windres)

# Libraries and headers come only from the MinGW tree and the prefixes given;
# programs (moc, uic, rcc, makensis) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${SPEAKER_MINGW_TRIPLE})
if(SPEAKER_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${SPEAKER_WINDOWS_QT})
    list(APPEND CMAKE_PREFIX_PATH ${SPEAKER_WINDOWS_QT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
