// SPDX-License-Identifier: MIT

#include "virtualbus.h"

#include <QSocketNotifier>

#include <optional>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::optional<speed_t> speedFor(qint32 baudRate)
{
    switch (baudRate) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    default: return std::nullopt;
    }
}

tcflag_t characterSize(QSerialPort::DataBits dataBits)
{
    switch (dataBits) {
    case QSerialPort::Data5: return CS5;
    case QSerialPort::Data6: return CS6;
    case QSerialPort::Data7: return CS7;
    case QSerialPort::Data8: break;
    }
    return CS8;
}

// Raw, at the line's speed and framing. A loudspeaker has no flow control,
// nor mark or space parity.
bool setLine(int device, const LineSettings &settings)
{
    const std::optional<speed_t> speed = speedFor(settings.baudRate);
    const bool supported = settings.flowControl == QSerialPort::NoFlowControl
                           && settings.parity != QSerialPort::MarkParity && settings.parity != QSerialPort::SpaceParity;
    termios line{};
    if (!speed || !supported || tcgetattr(device, &line) != 0)
        return false;
    cfmakeraw(&line);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    line.c_cflag |= characterSize(settings.dataBits) | CLOCAL | CREAD;
    if (settings.parity == QSerialPort::EvenParity || settings.parity == QSerialPort::OddParity)
        line.c_cflag |= PARENB;
    if (settings.parity == QSerialPort::OddParity)
        line.c_cflag |= PARODD;
    if (settings.stopBits == QSerialPort::TwoStop)
        line.c_cflag |= CSTOPB;
    return cfsetispeed(&line, *speed) == 0 && cfsetospeed(&line, *speed) == 0 && tcsetattr(device, TCSANOW, &line) == 0;
}

} // namespace

VirtualBus::VirtualBus(QObject *parent)
    : QObject(parent)
{
    if (!open())
        return;
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &VirtualBus::readAvailable);
}

VirtualBus::~VirtualBus()
{
    if (m_device >= 0)
        ::close(m_device);
    if (m_master >= 0)
        ::close(m_master);
}

bool VirtualBus::open()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0)
        return fail("posix_openpt");
    std::array<char, 128> name{};
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name.data(), name.size()) != 0) {
        const int error = errno;
        ::close(master);
        return fail("pseudo-terminal", error);
    }
    // Held open for as long as we run: while any descriptor of the device side
    // is open, the program may close and reopen its port without our side
    // seeing a hang-up.
    const int device = ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (device < 0 || !setLine(device, SpeakerBus)) {
        const int error = errno;
        if (device >= 0)
            ::close(device);
        ::close(master);
        return fail(name.data(), error);
    }
    m_master = master;
    m_device = device;
    m_devicePath = QString::fromLocal8Bit(name.data());
    return true;
}

bool VirtualBus::fail(const char *step, int error)
{
    m_error = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(step), QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

void VirtualBus::readAvailable()
{
    // Up to a few reads at a time, so that a line that never stops talking
    // still leaves the event loop time for signals and the quiet timer.
    for (int reads = 0; reads < 16; ++reads) {
        std::array<char, 4096> buffer{};
        const ssize_t n = ::read(m_master, buffer.data(), buffer.size());
        if (n > 0) {
            Q_EMIT received(QByteArray(buffer.data(), n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        // With the device side held open this does not happen; should it, stop
        // listening rather than be woken again and again.
        fail("read", n == 0 ? EIO : errno);
        m_notifier->setEnabled(false);
        Q_EMIT failed(m_error);
        return;
    }
}
