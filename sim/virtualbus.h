// SPDX-License-Identifier: MIT

#pragma once

#include "linesettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cerrno>

class QSocketNotifier;

// A pseudo-terminal pair set raw to the loudspeakers' bus: the program opens the
// device side as its serial port, we read what it writes from the other side.
class VirtualBus : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VirtualBus)

public:
    explicit VirtualBus(QObject *parent = nullptr);
    ~VirtualBus() override;

    bool isOpen() const { return m_master >= 0; }
    QString errorString() const { return m_error; }
    // The device to hand to the program as its port.
    QString devicePath() const { return m_devicePath; }

Q_SIGNALS:
    void received(const QByteArray &bytes);
    // Reading broke off for good; nothing more will arrive.
    void failed(const QString &reason);

private:
    bool open();
    bool fail(const char *step, int error = errno);
    void readAvailable();

    int m_master = -1;
    int m_device = -1;
    QString m_devicePath;
    QString m_error;
    QSocketNotifier *m_notifier = nullptr;
};
