// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>

// A serial port the system lists as present, as the installer would
// recognise it.
struct PresentPort {
    QString name;         // as the system names it: ttyUSB0, COM3
    QString location;     // what opens it: /dev/ttyUSB0, COM3
    QString stablePath;   // a name that survives re-plugging, where the system has one
    QString description;  // FT232R USB UART
    QString manufacturer; // FTDI
    QString serialNumber;
    bool usb = false;

    // The device to remember and open: the stable path where there is one.
    QString device() const { return stablePath.isEmpty() ? location : stablePath; }
    // Whether the device text names this port, by any of its names or by a
    // link to it.
    bool isNamedBy(const QString &device) const;
};

// The first link in the folder that leads to the device, if any.
QString linkTo(const QString &device, const QString &linkFolder);

// The serial ports present now.
QList<PresentPort> listPresentPorts();
