// SPDX-License-Identifier: MIT

#pragma once

#include "recordexport.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// An export of the record on a thread of its own, so that the window goes on
// answering while a record of years is written out. It can be cancelled at
// any time, and leaves nothing behind then.
class ExportJob : public QObject
{
    Q_OBJECT

public:
    // The export's progress in these steps.
    static constexpr int Steps = 1000;

    ExportJob(QString recordFile, QString target, QObject *parent = nullptr);
    // Cancels an export still running, and waits for its thread.
    ~ExportJob() override;
    ExportJob(const ExportJob &) = delete;
    ExportJob &operator=(const ExportJob &) = delete;

    void start();
    void cancel();

Q_SIGNALS:
    void progressed(int steps);
    void finished(const ExportOutcome &outcome);

private:
    QString m_recordFile;
    QString m_target;
    std::atomic<bool> m_cancelled = false;
    QThread *m_thread = nullptr;
};
