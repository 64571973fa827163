// SPDX-License-Identifier: MIT

#pragma once

#include <QSerialPort>
#include <QString>

// Why a port did not open.
struct PortFailure {
    enum class Kind {
        Other,        // what the system says
        Absent,       // no such device
        NotSerial,    // a file or device that is no serial line
        Directory,    // a folder
        AccessDenied, // there, but this user may not use it: on Linux a matter of group
        Busy,         // another program holds it
        NameTooLong,  // longer than the system takes
    };

    QString device; // as the installer named it
    QString reason; // in the system's own words
    Kind kind = Kind::Other;
    qint64 holderPid = 0; // of the program holding a busy device, where its lock file says
    QString lockFile;     // the lock file that holds a busy device without naming a program

    // What the serial port's error means for the device, opened as realDevice.
    static PortFailure from(const QString &device, const QString &realDevice, QSerialPort::SerialPortError error,
                            const QString &reason);
};
