/*
 * Supplies the platform's default devices and maps port numbers 1 and 2 to them. Other numbers
 * read as empty and are ignored when set.
 */
#include "portmap.h"

PortMap PortMap::systemDefault()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("COM1"), QStringLiteral("COM2")};
#else
    return {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")};
#endif
}

QString PortMap::device(int port) const
{
    switch (port) {
    case 1: return com1;
    case 2: return com2;
    default: return {};
    }
}

void PortMap::setDevice(int port, const QString &device)
{
    if (port == 1)
        com1 = device;
    else if (port == 2)
        com2 = device;
}
