// SPDX-License-Identifier: MIT

#include "port.h"

QString portName(Port port)
{
    // Any value other than Com1 gives "COM2".
    return port == Port::Com1 ? QStringLiteral("COM1") : QStringLiteral("COM2");
}

std::optional<Port> portNamed(QStringView name)
{
    // Matching is exact and case-sensitive: "com1" or " COM1" names no port.
    for (const Port port : BothPorts) {
        if (name == portName(port))
            return port;
    }
    return std::nullopt;
}
