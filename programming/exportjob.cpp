// SPDX-License-Identifier: MIT

#include "exportjob.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>

// Both strings are moved in, so the caller's copies are left empty only if it passed rvalues; the
// job keeps its own for the worker thread to read.
ExportJob::ExportJob(QString recordFile, QString target, QObject *parent)
    : QObject(parent)
    , m_recordFile(std::move(recordFile))
    , m_target(std::move(target))
{
}

ExportJob::~ExportJob()
{
    // Setting the flag first lets a running export stop at its next progress report, so the wait
    // below is short; without the wait, the worker's lambda could go on using this object after it
    // is destroyed.
    cancel();
    if (m_thread)
        m_thread->wait();
}

// Each signal is queued to this object's own thread, where the window takes
// it.
void ExportJob::start()
{
    m_thread = QThread::create([this] {
        const ExportOutcome outcome = exportRecord(m_recordFile, m_target, [this](qint64 done, qint64 total) {
            // The callback's totals are scaled to Steps: done 250 of 1000 gives 250, done past
            // total is held at total, and a total of 0 counts as all Steps done.
            const auto steps = int(total > 0 ? std::min(done, total) * Steps / total : Steps);
            QMetaObject::invokeMethod(
                this, [this, steps] { Q_EMIT progressed(steps); }, Qt::QueuedConnection);
            // The worker reads the atomic flag each time it reports progress, so cancel() from the
            // window's thread is seen without a lock.
            return !m_cancelled;
        });
        QMetaObject::invokeMethod(
            this, [this, outcome] { Q_EMIT finished(outcome); }, Qt::QueuedConnection);
    });
    // As the job's child, the thread is deleted with it, after the destructor's wait.
    m_thread->setParent(this);
    m_thread->start();
}

void ExportJob::cancel()
{
    m_cancelled = true;
}
