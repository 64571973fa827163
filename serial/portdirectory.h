#pragma once

#include "portmap.h"
#include "portresolution.h"
#include "presentport.h"
#include "savefailure.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

// Remembered choices that can be no device, found as the store was read: the
// settings were damaged.
struct DamagedChoices {
    QString file;     // or, on Windows, the registry key
    QList<int> ports; // whose device name is longer than the system's limit on a path
};

// Which device each port button stands for, decided afresh each time it is
// asked so that an adapter plugged in after start is found: this run's
// command line, then the installer's remembered choice, then what the system
// lists as present.
class PortDirectory
{
public:
    using Scan = std::function<QList<PresentPort>()>;

    // The store keeps the choices across runs; the scan lists present ports.
    PortDirectory(const PortMap &commandLine, std::unique_ptr<QSettings> store, Scan scan = listPresentPorts,
                  const PortMap &platform = PortMap::systemDefault());
    ~PortDirectory();
    PortDirectory(const PortDirectory &) = delete;
    PortDirectory &operator=(const PortDirectory &) = delete;
    PortDirectory(PortDirectory &&) noexcept;
    PortDirectory &operator=(PortDirectory &&) noexcept;

    QList<PresentPort> presentPorts() const { return m_scan(); }

    ResolvedDevice resolve(int port) const;
    ResolvedDevice resolve(int port, const QList<PresentPort> &present) const;

    // Remembers the device for the port and uses it from now on, in place of
    // the command line's. Refused, changing nothing, when the other button is
    // set to that device.
    bool choose(int port, const QString &device);
    // Back to detection, for this run and the next.
    void forget(int port);
    // Why the choices could not be kept for the next run; they hold for this
    // one all the same.
    std::optional<SaveFailure> saveFailure() const;
    // The damaged choices, found as the store was read. Their buttons go by
    // the command line or detection, as if nothing was chosen, until a device
    // is chosen for them again or they go back to the default; the store
    // keeps them until then.
    std::optional<DamagedChoices> damagedChoices() const;

private:
    // The device the button is set to by command line or by choice, if any.
    QString assignedDevice(int port) const;
    QString chosen(int port) const;

    PortMap m_commandLine;
    std::unique_ptr<QSettings> m_store;
    Scan m_scan;
    PortMap m_platform;
    QList<int> m_damaged;
};
