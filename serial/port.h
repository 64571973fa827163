// SPDX-License-Identifier: MIT

#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// One of the window's two ports, as the installer and the record name it.
enum class Port { Com1, Com2 };

Q_DECLARE_METATYPE(Port)

inline constexpr std::array<Port, 2> BothPorts = {Port::Com1, Port::Com2};

constexpr Port otherPort(Port port)
{
    return port == Port::Com1 ? Port::Com2 : Port::Com1;
}

// "COM1", "COM2": the one text of a port, in the window and in the record.
QString portName(Port port);
// The port a text names exactly; nothing for any other text.
std::optional<Port> portNamed(QStringView name);
