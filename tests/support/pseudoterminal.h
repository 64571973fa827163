// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <termios.h>

// A pseudo-terminal pair standing in for a serial line: the program opens
// the slave side as its port, the test reads and writes the master side.
class Pty
{
public:
    Pty();
    ~Pty();
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }

    // Line settings as the program left them on the slave side.
    termios slaveSettings() const;

    // Everything that arrives within the time, or up to count bytes.
    QByteArray read(int count, int timeoutMs = 1000) const;
    // What arrives within the time; empty if nothing does.
    QByteArray readAll(int waitMs = 50) const;
    // What has arrived already, without waiting.
    QByteArray pending() const;
    // Reads until nothing more comes, the program's events running meanwhile
    // so that anything it still holds back would go out.
    QByteArray drain() const;
    // Writes filler on the program's side of the line, as nobody reads the
    // other side, until the line takes no more; returns how much it took.
    qint64 stall(char filler) const;
    // Writes as much as the line takes without blocking; returns how much.
    qint64 writeSome(const QByteArray &bytes) const;

    // The device goes away, as when a USB adapter is pulled.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
