// SPDX-License-Identifier: MIT

#pragma once

#include "portfailure.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// How the system finds the device behind a name. On UNIX a device is a file
// that names may lead to by symbolic links, and serial programs claim it
// with lock files; on Windows it is a name (COM3) that the system's own
// exclusive open guards.

// The device a name stands for, as the system opens it: on UNIX a bare name
// is taken in /dev as Qt takes it (ttyUSB0, pts/3) and symbolic links are
// followed (/dev/serial/by-id/... is /dev/ttyUSB0). A name that leads nowhere
// is kept in that form, so that two such names still compare as text.
QString realDevice(const QString &device);

// Why the device cannot be this program's serial line, found before the
// system is asked to open it: nothing there, a name too long, a folder, a
// file that is no device, or another program's lock. Nothing when it may be
// tried.
std::optional<PortFailure> checkDevice(const QString &device);

// The system's limit on a path, in characters: a device name longer than
// this is no device at all.
qsizetype longestDeviceName();
