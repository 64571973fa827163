// SPDX-License-Identifier: MIT

#include "shownprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace {

// A field of /proc/self/status in kB, such as "VmRSS" or "RssAnon".
qint64 statusKilobytes(const QByteArray &field)
{
    // Returns -1 when the file cannot be opened or has no such field. The loop ends at the first
    // empty read, which is the end of the file.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the match whole, so a field whose name merely begins with the given one is
    // passed over.
    const QByteArray prefix = field + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

class ShownProbe : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_seen limits the report to the first top-level expose, so later exposes, and those of
        // other windows, are ignored.
        if (!m_seen && event->type() == QEvent::Expose) {
            const auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isTopLevel() && window->isExposed()) {
                m_seen = true;
                // The expose is painted while it is delivered, after this
                // filter; a queued call runs once that is done.
                QMetaObject::invokeMethod(this, &ShownProbe::report, Qt::QueuedConnection);
            }
        }
        // The filter never consumes the event, so the window still receives and paints it.
        return false;
    }

private:
    void report()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const long long nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
        std::printf("shown %lld %lld %lld\n", nanoseconds, static_cast<long long>(statusKilobytes("VmRSS")),
                    static_cast<long long>(statusKilobytes("RssAnon")));
        std::fflush(stdout);
        // Quitting is posted rather than called, so it runs from the event loop after report
        // returns.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    bool m_seen = false;
};

} // namespace

void installShownProbe()
{
    // The filter sees every object's events, and being parented to qApp it lives as long as the
    // application.
    qApp->installEventFilter(new ShownProbe(qApp));
}
