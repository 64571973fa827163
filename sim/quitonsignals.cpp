/*
 * Turns SIGINT, SIGTERM and SIGHUP into an ordinary end of the Qt event loop. block() has to come
 * first: a signal not blocked in every thread takes its default action instead of waiting on the
 * signalfd the constructor opens. The notifier on that descriptor calls quit(), which drains every
 * queued record before asking the application to quit.
 */
#include "quitonsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void QuitOnSignals::block()
{
    const sigset_t set = endingSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

QuitOnSignals::QuitOnSignals(QObject *parent)
    : QObject(parent)
{
    const sigset_t set = endingSignals();
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        return;
    auto *notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitOnSignals::quit);
}

QuitOnSignals::~QuitOnSignals()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void QuitOnSignals::quit()
{
    signalfd_siginfo info{};
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info)) {
    }
    QCoreApplication::quit();
}
