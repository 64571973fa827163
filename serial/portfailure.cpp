#include "portfailure.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Serial programs lock a device with a file named after it, in the
// system's lock folder: /dev/ttyUSB0 is LCK..ttyUSB0, /dev/pts/3 LCK..pts_3.
QString lockFileName(QString device)
{
    const QString devices = QStringLiteral("/dev/");
    if (device.startsWith(devices))
        device.remove(0, devices.size());
    return QStringLiteral("LCK..") + device.replace(u'/', u'_');
}

// Both the classic lock files and Qt's own begin with the holder's id.
qint64 pidIn(const QString &lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 pid = file.readLine(64).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

PortFailure::Kind kindOf(const QString &device, QSerialPort::SerialPortError error, qint64 holder)
{
    if (error != QSerialPort::PermissionError)
        return PortFailure::Kind::Other;
    if (holder > 0)
        return PortFailure::Kind::Busy;
#ifdef Q_OS_WIN
    Q_UNUSED(device)
    // Windows refuses a port that another program has open as access denied.
    return PortFailure::Kind::Busy;
#else
    // Qt reports a device held by another program as a permission error too;
    // only a device this user cannot read and write is a matter of group.
    const QFileInfo info(device.startsWith(u'/') ? device : QStringLiteral("/dev/") + device);
    const bool usable = info.isReadable() && info.isWritable();
    return info.exists() && !usable ? PortFailure::Kind::AccessDenied : PortFailure::Kind::Busy;
#endif
}

} // namespace

PortFailure PortFailure::from(const QString &device, QSerialPort::SerialPortError error, const QString &reason)
{
    const qint64 holder = error == QSerialPort::PermissionError ? lockHolder(device) : 0;
    return PortFailure{device, reason, kindOf(device, error, holder), holder};
}

qint64 lockHolder(const QString &device, const QStringList &lockFolders)
{
    const QString name = lockFileName(device);
    for (const QString &folder : lockFolders) {
        if (const qint64 pid = pidIn(folder + u'/' + name))
            return pid;
    }
    return 0;
}
