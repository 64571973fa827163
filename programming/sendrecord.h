// SPDX-License-Identifier: MIT

#pragma once

#include "batch.h"
#include "filefailure.h"
#include "recentbatches.h"
#include "recordentry.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The batch in the window and the record of every send. Each send is on the
// disk, in the record file, when the send record returns; a batch begins with the
// send record, with a recount and after the 127th send, unless a batch is brought
// back from the record. Each batch is named by when it began and by the tag
// of the send record that began it, so that the batches of two copies of the
// program never mix, even in one record.
class SendRecord
{
public:
    using Clock = std::function<QDateTime()>;

    // The batches offered to bring back at most.
    static constexpr int Offered = 5;

    // The send as the record has it, its outcome Repeated where the batch
    // had the number already; and why the record could not take it, the
    // first time in the send record's life only.
    struct Recorded {
        RecordEntry entry;
        std::optional<FileFailure> failure;
    };

    explicit SendRecord(QString recordFile, Clock clock = &QDateTime::currentDateTime);

    const Batch &batch() const { return m_batch; }
    const QString &recordFile() const { return m_recordFile; }

    // A frame of the number put on the port's device, with what the line made
    // of it, and where the plan put the number, if a plan did. A number that
    // went out joins the batch; one that did not is in the record only.
    Recorded record(quint8 number, SendOutcome onLine, Port port, const QString &device, const QString &location = {});
    void recount();

    // The record's batches that would come back, newest first; none while
    // the batch has numbers. When the record's last batches all come from one
    // port, one device and one run of the program, only the last of them:
    // otherwise which is meant is not guessed, and each of them with numbers
    // is offered.
    QList<Batch> restorable() const;
    // That batch of the record as the batch, going on under its own name,
    // with what reading the record found; no batch when the batch has numbers
    // or that one has none to bring back.
    RecentBatches::Found restore(const BatchId &id);

private:
    std::optional<FileFailure> append(const RecordEntry &line);
    void beginBatch();

    QString m_recordFile;
    Clock m_clock;
    QString m_tag;
    Batch m_batch;
    bool m_failureTold = false;
};
