// SPDX-License-Identifier: MIT

#include "pseudoterminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {
// Long enough for the kernel to pass on what it holds.
constexpr int QuietMs = 20;
} // namespace

Pty::Pty()
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Until the program sets its own line settings the slave must not echo
    // back or rework what the test writes.
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    m_slavePath = QString::fromLocal8Bit(name);
}

Pty::~Pty()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

termios Pty::slaveSettings() const
{
    termios settings{};
    tcgetattr(m_slave, &settings);
    return settings;
}

QByteArray Pty::read(int count, int timeoutMs) const
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    while (received.size() < count && m_master >= 0) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        pollfd ready{m_master, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[4096];
        const auto wanted = std::min<qsizetype>(count - received.size(), qsizetype(sizeof buffer));
        const ssize_t n = ::read(m_master, buffer, static_cast<size_t>(wanted));
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    return received;
}

QByteArray Pty::readAll(int waitMs) const
{
    return read(1 << 20, waitMs);
}

QByteArray Pty::pending() const
{
    QByteArray received;
    char buffer[4096];
    ssize_t n = 0;
    while (m_master >= 0 && (n = ::read(m_master, buffer, sizeof buffer)) > 0)
        received.append(buffer, n);
    return received;
}

QByteArray Pty::drain() const
{
    QByteArray received;
    QByteArray more;
    do {
        QCoreApplication::processEvents();
        more = readAll(QuietMs);
        received += more;
    } while (!more.isEmpty());
    return received;
}

qint64 Pty::stall(char filler) const
{
    const int flags = fcntl(m_slave, F_GETFL);
    fcntl(m_slave, F_SETFL, flags | O_NONBLOCK);
    const QByteArray chunk(4096, filler);
    qint64 written = 0;
    // The kernel moves what was written on to the other side in the
    // background, which frees room again for a moment: full means no room
    // for a while.
    pollfd room{m_slave, POLLOUT, 0};
    while (poll(&room, 1, QuietMs) > 0) {
        const ssize_t n = ::write(m_slave, chunk.constData(), static_cast<size_t>(chunk.size()));
        if (n > 0)
            written += n;
        else if (errno != EAGAIN)
            break;
    }
    fcntl(m_slave, F_SETFL, flags);
    return written;
}

qint64 Pty::writeSome(const QByteArray &bytes) const
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    return written;
}

void Pty::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}
