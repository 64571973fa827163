// SPDX-License-Identifier: MIT

#include "serialline.h"

#include "systemdevice.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>

SerialLine::SerialLine(QObject *parent)
    : QObject(parent)
{
    m_port.setReadBufferSize(InputBufferSize);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialLine::dropInput);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLine::handleError);
}

std::optional<PortFailure> SerialLine::open(Port port, const QString &device, const LineSettings &settings)
{
    close();
    if (std::optional<PortFailure> refused = checkDevice(device))
        return refused;
    // Opened by its real name, Qt's lock file is named after the device
    // itself, as every other serial program names it.
    const QString real = realDevice(device);
    m_port.setPortName(real);
    m_port.setBaudRate(settings.baudRate);
    m_port.setParity(settings.parity);
    m_port.setDataBits(settings.dataBits);
    m_port.setStopBits(settings.stopBits);
    m_port.setFlowControl(settings.flowControl);
    if (!m_port.open(QIODevice::ReadWrite))
        return PortFailure::from(device, real, m_port.error(), m_port.errorString());
    m_openPort = port;
    m_device = device;
    raiseModemLines();
    return std::nullopt;
}

void SerialLine::close()
{
    m_port.close();
}

// Port-powered RS-485 converters draw their supply from DTR and RTS, and Qt on
// Windows opens with RTS low. A line without modem control (a pseudo-terminal)
// refuses both, which is no reason to fail the open.
void SerialLine::raiseModemLines()
{
    const QScopedValueRollback<bool> ignoring(m_ignoreErrors, true);
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clearError();
}

void SerialLine::dropInput()
{
    m_port.readAll();
}

// A device that is gone fails here too; the write that follows finds that out
// and says so, once.
void SerialLine::discardInput()
{
    if (!m_port.isOpen())
        return;
    const QScopedValueRollback<bool> ignoring(m_ignoreErrors, true);
    m_port.clear(QSerialPort::Input);
    m_port.clearError();
}

SendOutcome SerialLine::write(const QByteArray &frame)
{
    if (!m_port.isOpen())
        return SendOutcome::NotTaken;

    m_lostWhileWriting = false;
    bool taken = false;
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        taken = m_port.write(frame) == frame.size();
        const QDeadlineTimer deadline(WriteTimeoutMs);
        while (taken && m_port.isOpen() && m_port.bytesToWrite() > 0)
            taken = m_port.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    }

    if (m_lostWhileWriting)
        return SendOutcome::PortLost;
    if (!taken) {
        // A frame reported as failed must not slip out later.
        m_port.clear(QSerialPort::Output);
        return SendOutcome::NotTaken;
    }
    return SendOutcome::Sent;
}

// Qt keeps reporting the error of a vanished device, as fast as it can, until
// the port is closed; the first real error therefore closes it. This is the
// one place where the port's errors are handled.
void SerialLine::handleError(QSerialPort::SerialPortError error)
{
    if (m_ignoreErrors || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    if (!m_port.isOpen())
        return;
    m_port.close();
    if (m_writing)
        m_lostWhileWriting = true;
    else
        Q_EMIT lost();
}
