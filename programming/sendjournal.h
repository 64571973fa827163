#pragma once

#include "filefault.h"
#include "recordline.h"
#include "sentbatch.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The batch in the window and the record of every send. Each send is on the
// disk, in the record file, when the journal returns; a batch begins with the
// journal, with a recount and after the 127th send, unless the last batch is
// brought back from the record.
class SendJournal
{
public:
    using Clock = std::function<QDateTime()>;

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
        qsizetype numbers = 0;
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

    // Whether the batch is empty and the record's last batch has numbers that
    // would come back.
    bool canRestore() const;
    // The record's last batch as the batch, going on under its own beginning;
    // nothing when there is nothing to bring back.
    std::optional<Restored> restoreLastBatch();

private:
    // The batch the record's last batch leaves, while the journal's own is
    // empty and that one is not.
    struct Restorable {
        SentBatch batch;
        QDateTime began;
        int skipped = 0;
    };
    std::optional<Restorable> restorable() const;

    std::optional<FileFault> append(const Send &send, SendResult result, const QString &reason);
    void beginBatch();

    QString m_recordFile;
    Clock m_clock;
    SentBatch m_batch;
    QDateTime m_batchBegan;
    bool m_failureTold = false;
};
