// SPDX-License-Identifier: MIT

#include "systemdevice.h"

// Windows names a device by its port name alone, in any case, with or
// without the prefix of its device namespace (\\.\COM10).
QString realDevice(const QString &device)
{
    QString name = device.trimmed().toUpper();
    const QString deviceNamespace = QStringLiteral("\\\\.\\");
    if (name.startsWith(deviceNamespace))
        name.remove(0, deviceNamespace.size());
    return name;
}

// The longest path Windows takes, given in the long form (\\?\).
qsizetype longestDeviceName()
{
    return 32767;
}

// The system refuses a port that another program has open when it is
// opened; there are no lock files to read.
std::optional<PortFailure> checkDevice(const QString &)
{
    return std::nullopt;
}
