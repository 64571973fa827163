// SPDX-License-Identifier: MIT

#include "portfailure.h"

#include "lockfile.h"

#include <QFileInfo>

namespace {

PortFailure::Kind kindOfRefusal(const QString &realDevice)
{
#ifdef Q_OS_WIN
    Q_UNUSED(realDevice)
    // Windows refuses a port that another program has open as access denied.
    return PortFailure::Kind::Busy;
#else
    // Qt reports a device held by another program as a permission error too;
    // only a device this user cannot read and write is a matter of group.
    const QFileInfo info(realDevice);
    const bool usable = info.isReadable() && info.isWritable();
    return info.exists() && !usable ? PortFailure::Kind::AccessDenied : PortFailure::Kind::Busy;
#endif
}

} // namespace

PortFailure PortFailure::from(const QString &device, const QString &realDevice, QSerialPort::SerialPortError error,
                              const QString &reason)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError: return PortFailure{device, reason, Kind::Absent};
    // A device, but one that takes no line settings: /dev/null, a printer.
    case QSerialPort::UnsupportedOperationError: return PortFailure{device, reason, Kind::NotSerial};
    case QSerialPort::PermissionError: {
        const qint64 holder = lockHolder(realDevice);
        return PortFailure{device, reason, holder > 0 ? Kind::Busy : kindOfRefusal(realDevice), holder};
    }
    default: return PortFailure{device, reason, Kind::Other};
    }
}
