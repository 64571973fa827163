// SPDX-License-Identifier: MIT

#pragma once

#include "port.h"

#include <QColor>
#include <QString>

// What the window shows while no port is open, as the installer first sees
// it. Tests hold the window to these words rather than to the program's own
// texts, so that a changed text shows up as a failure.
namespace ClosedPort {

inline QString buttonText(Port port)
{
    return port == Port::Com1 ? QStringLiteral("打开COM1") : QStringLiteral("打开COM2");
}

// Pink.
constexpr QRgb face = qRgb(0xFF, 0xC0, 0xC0);

inline QString status()
{
    return QStringLiteral("串行口没有打开,还不能对音箱进行操作.");
}

} // namespace ClosedPort
