// SPDX-License-Identifier: MIT

#pragma once

#include "port.h"
#include "presentport.h"

#include <QList>
#include <QString>

// How a present port is named to the installer: its device, then what the
// system knows of it: "/dev/ttyUSB0（FT232R USB UART，FTDI，序列号 A1B2C3）".
QString presentPortLabel(const PresentPort &port);

// The device behind a port button: "COM1：/dev/ttyUSB0（FT232R USB UART）".
QString portToolTip(Port port, const QString &device, const QList<PresentPort> &present);

struct PortMenuEntry {
    QString label;
    QString device;
    bool checked = false;
};

// One entry per present port, in a stable order; the one the button is set
// to is checked. A device the button is set to that is not present (one
// given on the command line, an adapter unplugged) comes first, checked.
QList<PortMenuEntry> portMenuEntries(const QList<PresentPort> &present, const QString &current);
