#pragma once

#include "filefault.h"
#include "recentbatches.h"
#include "recordline.h"
#include "sentbatch.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The batch in the window and the record of every send. Each send is on the
// disk, in the record file, when the journal returns; a batch begins with the
// journal, with a recount and after the 127th send, unless a batch is brought
// back from the record. Each batch is named by when it began and by the tag
// of the journal that began it, so that the batches of two copies of the
// program never mix, even in one record.
class SendJournal
{
public:
    using Clock = std::function<QDateTime()>;

    // The batches offered to bring back at most.
    static constexpr int Offered = 5;

    // What Confirm put on the line, or tried to.
    struct Send {
        QString port;
        QString device;
        quint8 number = 0;
        QByteArray frame;
    };

    // The number joined the batch; failure says why the record could not
    // take it, the first time in the journal's life only.
    struct Sent {
        bool repeated = false;
        std::optional<FileFault> failure;
    };

    struct Restored {
        RecordedBatch batch;
        int skipped = 0; // lines of the record that could not be read
    };

    explicit SendJournal(QString recordFile, Clock clock = &QDateTime::currentDateTime);

    const SentBatch &batch() const { return m_batch; }
    const QString &recordFile() const { return m_recordFile; }

    Sent sent(const Send &send);
    // The frame did not go out: only the record has it. Why the record could
    // not take it, as for sent().
    std::optional<FileFault> notSent(const Send &send, SendFailure failure);
    void recount();

    // The record's batches that would come back, newest first; none while
    // the batch has numbers. When the record's last batches all come from one
    // port, one device and one run of the program, only the last of them:
    // otherwise which is meant is not guessed, and each of them with numbers
    // is offered.
    QList<RecordedBatch> restorable() const;
    // That batch of the record as the batch, going on under its own name;
    // nothing when the batch has numbers or that one has none to bring back.
    std::optional<Restored> restore(const BatchId &id);

private:
    std::optional<FileFault> append(const Send &send, SendResult result, const QString &reason, int place);
    void beginBatch();

    QString m_recordFile;
    Clock m_clock;
    QString m_tag;
    SentBatch m_batch;
    BatchId m_batchId;
    bool m_failureTold = false;
};
