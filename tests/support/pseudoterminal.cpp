#include "pseudoterminal.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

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
