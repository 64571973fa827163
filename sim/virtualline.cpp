#include "virtualline.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool setLine(int device)
{
    termios line{};
    if (tcgetattr(device, &line) != 0)
        return false;
    cfmakeraw(&line);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    return cfsetispeed(&line, B4800) == 0 && cfsetospeed(&line, B4800) == 0 && tcsetattr(device, TCSANOW, &line) == 0;
}

} // namespace

VirtualLine::VirtualLine(QObject *parent)
    : QObject(parent)
{
    if (!open())
        return;
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &VirtualLine::readAvailable);
}

VirtualLine::~VirtualLine()
{
    if (m_device >= 0)
        ::close(m_device);
    if (m_master >= 0)
        ::close(m_master);
}

bool VirtualLine::open()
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
    if (device < 0 || !setLine(device)) {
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

bool VirtualLine::fail(const char *step, int error)
{
    m_error = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(step), QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

void VirtualLine::readAvailable()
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
