#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>

// Why a port did not open.
struct PortFailure {
    enum class Kind {
        Other,        // absent, or what the system says
        AccessDenied, // there, but this user may not use it: on Linux a matter of group
        Busy,         // another program holds it
    };

    QString device;
    QString reason; // in the system's own words
    Kind kind = Kind::Other;
    qint64 holderPid = 0; // of the program holding a busy device, where its lock file says

    static PortFailure from(const QString &device, QSerialPort::SerialPortError error, const QString &reason);
};

// The process id in the device's lock file, or 0 when there is none.
qint64 lockHolder(const QString &device,
                  const QStringList &lockFolders = {QStringLiteral("/var/lock"), QStringLiteral("/run/lock"),
                                                    QStringLiteral("/var/spool/locks"),
                                                    QStringLiteral("/var/spool/uucp"), QStringLiteral("/etc/locks"),
                                                    QStringLiteral("/tmp"), QStringLiteral("/var/tmp")});
