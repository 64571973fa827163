#pragma once

#include <QSerialPort>
#include <QString>

// Why a port did not open, in the system's own words.
struct PortFailure {
    QString device;
    QString reason;
    // The device is there but this user may not use it, which on Linux means
    // the user is not yet in the group that owns serial devices.
    bool accessDenied = false;

    static PortFailure from(const QString &device, QSerialPort::SerialPortError error, const QString &reason);
};
