#pragma once

#include <QProcessEnvironment>
#include <QString>

// Why a window could not be shown on an X11 or Wayland desktop in this
// environment, in one line; empty when it can be. Neither DISPLAY nor
// WAYLAND_DISPLAY set means no display, unless QT_QPA_PLATFORM names a
// platform that draws elsewhere (offscreen, vnc, the framebuffer, ...).
QString missingDisplay(const QProcessEnvironment &environment);
