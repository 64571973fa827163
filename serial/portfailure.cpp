#include "portfailure.h"

#include <QFileInfo>

PortFailure PortFailure::from(const QString &device, QSerialPort::SerialPortError error, const QString &reason)
{
    PortFailure failure{device, reason, false};
#ifdef Q_OS_LINUX
    // Qt reports a device held by another program as a permission error too;
    // only a device this user cannot read and write is a matter of group.
    const QFileInfo info(device);
    failure.accessDenied =
        error == QSerialPort::PermissionError && info.exists() && !(info.isReadable() && info.isWritable());
#else
    Q_UNUSED(error)
#endif
    return failure;
}
