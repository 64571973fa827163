// SPDX-License-Identifier: MIT

#pragma once

#include "pseudoterminal.h"

#include <QSerialPort>
#include <QString>

// A device that will not open as a port: one that does not exist, or a line
// that another program already holds.
class UnavailableDevice
{
public:
    enum Kind { Absent, Busy };

    explicit UnavailableDevice(Kind kind)
        : m_holder(m_pty.slavePath())
    {
        if (kind == Busy && m_holder.open(QIODevice::ReadWrite))
            m_path = m_pty.slavePath();
    }

    // Empty when a busy line could not be arranged.
    QString path() const { return m_path; }

private:
    Pty m_pty;
    QSerialPort m_holder;
    QString m_path = QStringLiteral("/dev/no-such-serial-port");
};
