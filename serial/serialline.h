// SPDX-License-Identifier: MIT

#pragma once

#include "linesettings.h"
#include "port.h"
#include "portfailure.h"
#include "sendoutcome.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

#include <optional>

// The program's one serial line, which it only writes to: opened on a device
// with given settings, written a frame at a time, closed. What arrives is
// dropped as it comes, so that a chattering line costs nothing.
class SerialLine : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 InputBufferSize = 1024;
    static constexpr int WriteTimeoutMs = 500;

    explicit SerialLine(QObject *parent = nullptr);

    // Opens the port on the device: why it did not open; nothing once it is
    // open. An open line is closed first. The device is opened and locked
    // under its real name; device() is the name as given.
    std::optional<PortFailure> open(Port port, const QString &device, const LineSettings &settings);
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    // The port that is open, and its device; nothing while closed.
    std::optional<Port> port() const { return isOpen() ? std::optional(m_openPort) : std::nullopt; }
    QString device() const { return isOpen() ? m_device : QString(); }

    void discardInput();
    // Sent, PortLost or NotTaken.
    SendOutcome write(const QByteArray &frame);

Q_SIGNALS:
    // The open line's device vanished while nothing was being written; the
    // line is closed.
    void lost();

private:
    void raiseModemLines();
    void dropInput();
    void handleError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    Port m_openPort = Port::Com1;
    QString m_device;
    bool m_writing = false;
    bool m_lostWhileWriting = false;
    bool m_ignoreErrors = false;
};
