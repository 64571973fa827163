// SPDX-License-Identifier: MIT

#pragma once

#include "portdirectory.h"
#include "presentport.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

// The ports of a window under test, so that it never reaches the machine's
// own serial ports or the user's settings: devices given as on the command
// line, choices kept in a file of the test's own, the present ports the test
// lists, and platform ports that do not exist.
class TestPorts
{
public:
    static inline const PortMap platform{QStringLiteral("/dev/no-such-com1"), QStringLiteral("/dev/no-such-com2")};

    // Keeps the choices in settingsFile, or in a file of its own when empty.
    explicit TestPorts(const QString &settingsFile = QString());

    QString settingsFile() const { return m_settingsFile; }

    // What the system lists; a test may change it, as when an adapter is
    // plugged in. The directories made below see every change.
    QList<PresentPort> present;
    // How often the directories made below looked at what is present.
    int scans = 0;

    PortDirectory directory(const PortMap &commandLine = {});

private:
    QTemporaryDir m_dir;
    QString m_settingsFile;
};

// A present USB adapter on the given device.
PresentPort adapterOn(const QString &device, const QString &description = QStringLiteral("USB Serial"));
