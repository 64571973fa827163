// SPDX-License-Identifier: MIT

#pragma once

#include <QProcessEnvironment>
#include <QString>

// Why a window could not be shown on an X11 or Wayland desktop in this
// environment, in one line; empty when it can be. Neither DISPLAY nor
// WAYLAND_DISPLAY set means no display, unless QT_QPA_PLATFORM names a
// platform that draws elsewhere (offscreen, vnc, the framebuffer, ...).
QString missingDisplay(const QProcessEnvironment &environment);

// Why no window could be shown although a display is named, in one line
// that names it: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM as set.
QString unreachableDisplay(const QProcessEnvironment &environment);

// The platform, with its options, that Qt is to start unless QT_QPA_PLATFORM
// names one; empty where Qt's own choice serves. On Windows that is Qt's
// FreeType font engine: Windows' own engines read the line spacing and the
// widths of the window's fonts from other tables than FreeType does on
// Linux, where the window was laid out, and break and cut its texts.
QString defaultPlatform(const QProcessEnvironment &environment);
