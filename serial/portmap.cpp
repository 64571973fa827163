#include "portmap.h"

PortMap PortMap::systemDefault()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("COM1"), QStringLiteral("COM2")};
#else
    return {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1")};
#endif
}

PortMap PortMap::orSystemDefault() const
{
    const PortMap system = systemDefault();
    return {com1.isEmpty() ? system.com1 : com1, com2.isEmpty() ? system.com2 : com2};
}

QString PortMap::device(int port) const
{
    switch (port) {
    case 1: return com1;
    case 2: return com2;
    default: return {};
    }
}
