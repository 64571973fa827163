// SPDX-License-Identifier: MIT

#pragma once

#include "port.h"
#include "presentport.h"

#include <QList>
#include <QString>

// What decides the device behind a port button, first match winning: this
// run's command line, the installer's remembered choice, the platform's own
// COMn when it is present, the n-th USB serial adapter, and last the
// platform's own COMn though it is not listed.
struct PortRequest {
    Port port = Port::Com1;
    QString commandLine;
    QString chosen;
    // What the other button is set to by command line or choice: never
    // handed to this one by detection.
    QString otherButton;
    // The platform's own name for COMn: /dev/ttyS0, COM1.
    QString platformName;
    QList<PresentPort> present;
};

QString resolveDevice(const PortRequest &request);

// The present port that the device text names, or null.
const PresentPort *findPresentPort(const QList<PresentPort> &present, const QString &device);

// Whether two device texts name the same device: the same text, the same
// device behind them (a link and its device, a bare name and its path), or
// two names of one present port.
bool isSameDevice(const QString &a, const QString &b, const QList<PresentPort> &present);

// Orders names with numbers the way people count: ttyUSB2 before ttyUSB10.
bool naturalLess(const QString &a, const QString &b);
