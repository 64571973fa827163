// SPDX-License-Identifier: MIT

#include "testports.h"

#include <QFileInfo>
#include <QSettings>

// m_dir is declared before m_settingsFile, so the temporary folder exists before its path is taken
// here.
TestPorts::TestPorts(const QString &settingsFile)
    : m_settingsFile(settingsFile.isEmpty() ? m_dir.filePath(QStringLiteral("settings.ini")) : settingsFile)
{
}

PortDirectory TestPorts::directory(const PortMap &commandLine)
{
    // The scan captures this, so a directory made here must not outlive the TestPorts; each scan
    // is counted and returns present as it stands then.
    return PortDirectory(
        commandLine, std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat),
        [this] {
            ++scans;
            return present;
        },
        platform);
}

PresentPort adapterOn(const QString &device, const QString &description)
{
    PresentPort port;
    // The name is the device's last path part, so "/dev/ttyUSB0" gives "ttyUSB0".
    port.name = QFileInfo(device).fileName();
    port.location = device;
    port.description = description;
    port.usb = true;
    return port;
}
