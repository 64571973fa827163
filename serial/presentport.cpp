// SPDX-License-Identifier: MIT

#include "presentport.h"

#include "systemdevice.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

#ifdef Q_OS_WIN
// On Windows, COM3 and com3 name the same port.
constexpr Qt::CaseSensitivity DeviceNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity DeviceNameCase = Qt::CaseSensitive;
#endif

PresentPort fromInfo(const QSerialPortInfo &info)
{
    PresentPort port;
    port.name = info.portName();
#ifdef Q_OS_WIN
    // On Windows the port name is what opens the port, and there is no stable path, so device()
    // gives the port name.
    port.location = info.portName();
#else
    port.location = info.systemLocation();
    // udev's links, named after the adapter's maker, model and serial
    // number, stay the same whichever order adapters are plugged in.
    port.stablePath = linkTo(port.location, QStringLiteral("/dev/serial/by-id"));
#endif
    port.description = info.description();
    port.manufacturer = info.manufacturer();
    port.serialNumber = info.serialNumber();
    // Only ports with a vendor identifier count as adapters when adaptersInOrder picks them.
    port.usb = info.hasVendorIdentifier();
    return port;
}

} // namespace

bool PresentPort::isNamedBy(const QString &device) const
{
    if (device.isEmpty())
        return false;
    const auto same = [&device](const QString &own) { return device.compare(own, DeviceNameCase) == 0; };
    // The last test catches names that are none of the port's own, such as another link that leads
    // to the same device file.
    return same(name) || same(location) || (!stablePath.isEmpty() && same(stablePath))
           || realDevice(device) == realDevice(location);
}

QString linkTo(const QString &device, const QString &linkFolder)
{
    // This is empty for a device that does not exist, and then no link can lead to it.
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty())
        return {};
    const QFileInfoList links =
        QDir(linkFolder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &link : links) {
        // Comparing canonical paths follows chains of links through to the device.
        if (link.isSymLink() && link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return {};
}

QList<PresentPort> listPresentPorts()
{
    QList<PresentPort> ports;
    // The ports come in the system's order; adaptersInOrder sorts them later where order matters.
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports.append(fromInfo(info));
    return ports;
}
