// SPDX-License-Identifier: MIT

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
    QString file;      // or, on Windows, the registry key
    QList<Port> ports; // whose device name is longer than the system's limit on a path
};

// Which device each port button stands for: the one owner of that question.
// It is decided afresh for each action of the installer's, so that an adapter
// plugged in after start is found, against one scan of the present ports
// that the action takes and passes along.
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

    // The ports present now: one scan of the system, which takes a moment.
    QList<PresentPort> scan() const { return m_scan(); }

    QString resolve(Port port, const QList<PresentPort> &present) const;

    // Remembers the device for the port and uses it from now on, in place of
    // the command line's. Refused, changing nothing, when the other button is
    // set to that device.
    bool choose(Port port, const QString &device, const QList<PresentPort> &present);
    // Back to detection, for this run and the next.
    void forget(Port port);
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
    QString assignedDevice(Port port) const;
    QString chosen(Port port) const;

    PortMap m_commandLine;
    std::unique_ptr<QSettings> m_store;
    Scan m_scan;
    PortMap m_platform;
    QList<Port> m_damaged;
};
