#include "sendjournal.h"

#include "recordfile.h"

SendJournal::SendJournal(QString recordFile, Clock clock)
    : m_recordFile(std::move(recordFile))
    , m_clock(std::move(clock))
    , m_batchBegan(m_clock())
{
}

SendJournal::Sent SendJournal::sent(const Send &send)
{
    Sent sent;
    sent.repeated = m_batch.record(send.number);
    sent.failure = append(send, sent.repeated ? SendResult::Repeated : SendResult::Sent, {});
    if (m_batch.count() == 0)
        beginBatch();
    return sent;
}

std::optional<FileFault> SendJournal::notSent(const Send &send, SendFailure failure)
{
    return append(send, SendResult::Failed, RecordFormat::reasonText(failure));
}

void SendJournal::recount()
{
    m_batch.clear();
    beginBatch();
}

bool SendJournal::canRestore() const
{
    return restorable().has_value();
}

std::optional<SendJournal::Restored> SendJournal::restoreLastBatch()
{
    const std::optional<Restorable> found = restorable();
    if (!found)
        return std::nullopt;
    m_batch = found->batch;
    m_batchBegan = found->began;
    return Restored{m_batch.count(), found->skipped};
}

std::optional<SendJournal::Restorable> SendJournal::restorable() const
{
    if (m_batch.count() > 0)
        return std::nullopt;
    const RecordFile::Contents record = RecordFile::read(m_recordFile);
    const std::optional<LastBatch> last = lastBatch(record.lines);
    if (!last)
        return std::nullopt;
    SentBatch batch;
    batch.restore(last->numbers);
    if (batch.count() == 0)
        return std::nullopt;
    return Restorable{std::move(batch), last->began, record.skipped};
}

std::optional<FileFault> SendJournal::append(const Send &send, SendResult result, const QString &reason)
{
    const RecordLine line{m_clock(), m_batchBegan, send.port, send.device, send.number, send.frame, result, reason};
    std::optional<FileFault> failure = RecordFile::append(m_recordFile, formatRecordLine(line));
    if (!failure || m_failureTold)
        return std::nullopt;
    m_failureTold = true;
    return failure;
}

void SendJournal::beginBatch()
{
    m_batchBegan = m_clock();
}
