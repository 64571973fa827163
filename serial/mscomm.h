#pragma once

#include "linesettings.h"
#include "portfailure.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

#include <functional>

// The one serial port of the program, driven the way the window uses it: pick
// a port number, give the settings as text, open or close through a flag,
// discard what came in, write a frame. The line is write-only for us; what
// arrives is dropped as it comes so that a chattering line costs nothing.
class MSComm : public QObject
{
    Q_OBJECT

public:
    enum class WriteResult {
        Sent,     // the system took every byte
        Failed,   // not open, or the bytes were not taken in time
        PortLost, // the device went away; the port is closed now
    };
    Q_ENUM(WriteResult)

    static constexpr qint64 InputBufferSize = 1024;
    static constexpr int WriteTimeoutMs = 500;

    // Which device stands for a port number, asked each time a port opens.
    using DeviceForPort = std::function<QString(int port)>;

    explicit MSComm(DeviceForPort deviceFor, QObject *parent = nullptr);

    int commPort() const { return m_commPort; }
    bool setCommPort(int port);
    // The device of the open port; empty while closed.
    QString openDevice() const { return m_port.isOpen() ? m_openDevice : QString(); }

    QString settings() const { return m_settingsText; }
    // An unparsable text is refused and the previous settings stay.
    bool setSettings(const QString &text);
    LineSettings lineSettings() const { return m_lineSettings; }
    // The line as the serial port itself reports it.
    LineSettings reportedLineSettings() const;

    int inputLen() const { return m_inputLen; }
    void setInputLen(int length) { m_inputLen = length; }

    bool portOpen() const { return m_port.isOpen(); }
    void setPortOpen(bool open);
    // Why the last attempt to open failed.
    PortFailure openFailure() const { return m_openFailure; }

    void discardInput();
    WriteResult output(const QByteArray &bytes);

Q_SIGNALS:
    // The open port vanished while nothing was being written; it is closed.
    void portLost();

private:
    void openPort();
    void raiseModemLines();
    void dropInput();
    void handleError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    DeviceForPort m_deviceFor;
    QString m_openDevice;
    int m_commPort = 1;
    QString m_settingsText = QStringLiteral("9600,n,8,1");
    LineSettings m_lineSettings;
    int m_inputLen = 0;
    PortFailure m_openFailure;
    bool m_writing = false;
    bool m_lostWhileWriting = false;
    bool m_ignoreErrors = false;
};
