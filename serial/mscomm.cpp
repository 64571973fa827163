#include "mscomm.h"

#include "portmap.h"

#include <QDeadlineTimer>
#include <QScopedValueRollback>

MSComm::MSComm(DeviceForPort deviceFor, QObject *parent)
    : QObject(parent)
    , m_deviceFor(std::move(deviceFor))
{
    m_port.setReadBufferSize(InputBufferSize);
    connect(&m_port, &QSerialPort::readyRead, this, &MSComm::dropInput);
    connect(&m_port, &QSerialPort::errorOccurred, this, &MSComm::handleError);
}

bool MSComm::setCommPort(int port)
{
    if (m_port.isOpen() || !PortMap::isPort(port))
        return false;
    m_commPort = port;
    return true;
}

bool MSComm::setSettings(const QString &text)
{
    const std::optional<LineSettings> parsed = parseLineSettings(text);
    if (!parsed)
        return false;
    m_settingsText = text;
    if (*parsed == m_lineSettings)
        return true;
    m_lineSettings = *parsed;
    if (m_port.isOpen())
        applyLineSettings(m_port, m_lineSettings);
    return true;
}

LineSettings MSComm::reportedLineSettings() const
{
    LineSettings reported;
    reported.baudRate = m_port.baudRate();
    reported.parity = m_port.parity();
    reported.dataBits = m_port.dataBits();
    reported.stopBits = m_port.stopBits();
    reported.flowControl = m_port.flowControl();
    return reported;
}

void MSComm::setPortOpen(bool open)
{
    if (open == m_port.isOpen())
        return;
    if (open)
        openPort();
    else
        m_port.close();
}

void MSComm::openPort()
{
    m_openFailure = {};
    m_openDevice = m_deviceFor(m_commPort);
    m_port.setPortName(m_openDevice);
    applyLineSettings(m_port, m_lineSettings);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_openFailure = PortFailure::from(m_openDevice, m_port.error(), m_port.errorString());
        return;
    }
    raiseModemLines();
}

// Port-powered RS-485 converters draw their supply from DTR and RTS, and Qt on
// Windows opens with RTS low. A line without modem control (a pseudo-terminal)
// refuses both, which is no reason to fail the open.
void MSComm::raiseModemLines()
{
    const QScopedValueRollback<bool> ignoring(m_ignoreErrors, true);
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clearError();
}

void MSComm::dropInput()
{
    m_port.readAll();
}

// A device that is gone fails here too; the write that follows finds that out
// and says so, once.
void MSComm::discardInput()
{
    if (!m_port.isOpen())
        return;
    const QScopedValueRollback<bool> ignoring(m_ignoreErrors, true);
    m_port.clear(QSerialPort::Input);
    m_port.clearError();
}

MSComm::WriteResult MSComm::output(const QByteArray &bytes)
{
    if (!m_port.isOpen())
        return WriteResult::Failed;

    m_lostWhileWriting = false;
    bool taken = false;
    {
        const QScopedValueRollback<bool> writing(m_writing, true);
        taken = m_port.write(bytes) == bytes.size();
        const QDeadlineTimer deadline(WriteTimeoutMs);
        while (taken && m_port.isOpen() && m_port.bytesToWrite() > 0)
            taken = m_port.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    }

    if (m_lostWhileWriting)
        return WriteResult::PortLost;
    if (!taken) {
        // A frame reported as failed must not slip out later.
        m_port.clear(QSerialPort::Output);
        return WriteResult::Failed;
    }
    return WriteResult::Sent;
}

// Qt keeps reporting the error of a vanished device, as fast as it can, until
// the port is closed; the first real error therefore closes it.
void MSComm::handleError(QSerialPort::SerialPortError error)
{
    if (m_ignoreErrors || error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    if (!m_port.isOpen())
        return;
    m_port.close();
    if (m_writing)
        m_lostWhileWriting = true;
    else
        Q_EMIT portLost();
}
