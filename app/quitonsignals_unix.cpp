// SPDX-License-Identifier: MIT

#include "quitonsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> EndingSignals = {SIGINT, SIGTERM, SIGHUP};

// The self-pipe: written by the handler, read by the event loop.
std::array<int, 2> wakeUp = {-1, -1};
std::array<struct sigaction, EndingSignals.size()> previous{};

void onEndingSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // Nothing to do if the pipe is full: the loop is woken already.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

bool makePipe()
{
    if (::pipe(wakeUp.data()) != 0)
        return false;
    for (const int fd : wakeUp) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

void setHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        ::sigaction(EndingSignals[i], &action, &previous[i]);
}

// A second signal while the program is ending ends it at once.
void restoreHandlers()
{
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        ::sigaction(EndingSignals[i], &previous[i], nullptr);
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject *parent)
    : QObject(parent)
{
    if (!makePipe())
        return;
    auto *notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitOnSignals::quit);
    setHandlers();
    m_listening = true;
}

QuitOnSignals::~QuitOnSignals()
{
    if (!m_listening)
        return;
    restoreHandlers();
    for (int &fd : wakeUp) {
        ::close(fd);
        fd = -1;
    }
}

void QuitOnSignals::quit()
{
    std::array<char, 16> drained{};
    while (::read(wakeUp[0], drained.data(), drained.size()) > 0) {
    }
    restoreHandlers();
    QCoreApplication::quit();
}
