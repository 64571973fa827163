// SPDX-License-Identifier: MIT

#include "portdirectory.h"

#include "systemdevice.h"

#include <QSettings>

namespace {

QString storeKey(Port port)
{
    // The key is lowercased, so Com1 is stored under "ports/com1".
    return QStringLiteral("ports/") + portName(port).toLower();
}

} // namespace

PortDirectory::PortDirectory(const PortMap &commandLine, std::unique_ptr<QSettings> store, Scan scan,
                             const PortMap &platform)
    : m_commandLine(commandLine)
    , m_store(std::move(store))
    , m_scan(std::move(scan))
    , m_platform(platform)
{
    // Such a name would go into every tooltip, menu and warning box, and
    // laying out a million characters there took seconds each time.
    for (const Port port : BothPorts) {
        // A stored name longer than longestDeviceName() marks the port damaged. chosen() then
        // ignores the value, but it stays in the store.
        if (m_store->value(storeKey(port)).toString().size() > longestDeviceName())
            m_damaged.append(port);
    }
}

PortDirectory::~PortDirectory() = default;
PortDirectory::PortDirectory(PortDirectory &&) noexcept = default;
PortDirectory &PortDirectory::operator=(PortDirectory &&) noexcept = default;

QString PortDirectory::resolve(Port port, const QList<PresentPort> &present) const
{
    PortRequest request;
    request.port = port;
    request.commandLine = m_commandLine.device(port);
    request.chosen = chosen(port);
    // The other port's assigned device is taken from the command line first and the store second.
    request.otherButton = assignedDevice(otherPort(port));
    request.platformName = m_platform.device(port);
    request.present = present;
    return resolveDevice(request);
}

bool PortDirectory::choose(Port port, const QString &device, const QList<PresentPort> &present)
{
    if (device.isEmpty())
        return false;
    // When the device matches the other port's assigned one, the call is refused before anything
    // changes. The present ports are passed to that comparison.
    if (isSameDevice(device, assignedDevice(otherPort(port)), present))
        return false;
    // Clearing the command line's device lets the choice take effect, because assignedDevice
    // prefers the command line while it is set.
    m_commandLine.setDevice(port, QString());
    // A fresh choice overwrites the damaged value, so the port is no longer damaged.
    m_damaged.removeAll(port);
    m_store->setValue(storeKey(port), device);
    // Written at once, so that a crash loses nothing.
    m_store->sync();
    return true;
}

void PortDirectory::forget(Port port)
{
    m_commandLine.setDevice(port, QString());
    m_damaged.removeAll(port);
    // With both the key and the command-line entry gone, resolve gets no assigned device for the
    // port, only the platform name and the scan.
    m_store->remove(storeKey(port));
    m_store->sync();
}

std::optional<SaveFailure> PortDirectory::saveFailure() const
{
    return saveFailureOf(*m_store);
}

std::optional<DamagedChoices> PortDirectory::damagedChoices() const
{
    if (m_damaged.isEmpty())
        return std::nullopt;
    return DamagedChoices{m_store->fileName(), m_damaged};
}

QString PortDirectory::assignedDevice(Port port) const
{
    const QString fromCommandLine = m_commandLine.device(port);
    // An empty command-line entry falls through to the stored choice.
    return fromCommandLine.isEmpty() ? chosen(port) : fromCommandLine;
}

QString PortDirectory::chosen(Port port) const
{
    // A damaged port reads as unchosen without its stored value being touched.
    if (m_damaged.contains(port))
        return {};
    return m_store->value(storeKey(port)).toString();
}
