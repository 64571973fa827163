// SPDX-License-Identifier: MIT

#pragma once

#include "port.h"

#include <QString>

// A device for COM1 and one for COM2; empty where none is given.
struct PortMap {
    QString com1;
    QString com2;

    // The platform's own COM1 and COM2.
    static PortMap systemDefault();

    const QString &device(Port port) const { return port == Port::Com1 ? com1 : com2; }
    void setDevice(Port port, const QString &device) { (port == Port::Com1 ? com1 : com2) = device; }
};
