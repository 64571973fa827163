#pragma once

#include "presentport.h"

#include <QList>
#include <QString>

// Where the device behind a port button came from, first match winning.
enum class DeviceSource {
    CommandLine, // --comN for this run
    Chosen,      // picked in the window and remembered
    SystemPort,  // the platform's own COMn, listed as present
    Adapter,     // the n-th USB serial adapter
    Fallback,    // the platform's own COMn, though not listed
};

struct PortRequest {
    int port = 1;
    QString commandLine;
    QString chosen;
    // What the other button is set to by command line or choice: never
    // handed to this one by detection.
    QString otherButton;
    // The platform's own name for COMn: /dev/ttyS0, COM1.
    QString platformName;
    QList<PresentPort> present;
};

struct ResolvedDevice {
    QString device;
    DeviceSource source = DeviceSource::Fallback;

    friend bool operator==(const ResolvedDevice &a, const ResolvedDevice &b)
    {
        return a.device == b.device && a.source == b.source;
    }
};

ResolvedDevice resolveDevice(const PortRequest &request);

// The present port that the device text names, or null.
const PresentPort *findPresentPort(const QList<PresentPort> &present, const QString &device);

// Whether two device texts name the same device: the same text, the same
// device behind them (a link and its device, a bare name and its path), or
// two names of one present port.
bool isSameDevice(const QString &a, const QString &b, const QList<PresentPort> &present);

// Orders names with numbers the way people count: ttyUSB2 before ttyUSB10.
bool naturalLess(const QString &a, const QString &b);
