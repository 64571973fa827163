#pragma once

#include "linesettings.h"
#include "portfailure.h"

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
    enum class WriteResult {
        Sent,     // the system took every byte
        Failed,   // not open, or the bytes were not taken in time
        PortLost, // the device went away; the line is closed now
    };
    Q_ENUM(WriteResult)

    static constexpr qint64 InputBufferSize = 1024;
    static constexpr int WriteTimeoutMs = 500;

    explicit SerialLine(QObject *parent = nullptr);

    // Why the line did not open; nothing once it is open. An open line is
    // closed first. The device is opened and locked under its real name;
    // device() is the name as given.
    std::optional<PortFailure> open(const QString &device, const LineSettings &settings);
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    // The device of the open line; empty while closed.
    QString device() const { return isOpen() ? m_device : QString(); }

    void discardInput();
    WriteResult write(const QByteArray &frame);

Q_SIGNALS:
    // The open line's device vanished while nothing was being written; the
    // line is closed.
    void lost();

private:
    void raiseModemLines();
    void dropInput();
    void handleError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_device;
    bool m_writing = false;
    bool m_lostWhileWriting = false;
    bool m_ignoreErrors = false;
};
