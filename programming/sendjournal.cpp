#include "sendjournal.h"

#include "recordfile.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Eight hexadecimal digits: with the batch's beginning to the millisecond,
// two runs of the program never draw the same.
QString newTag()
{
    return QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
}

bool fromOneSource(const QList<RecordedBatch> &batches)
{
    return std::all_of(batches.cbegin(), batches.cend(), [&first = batches.constFirst()](const RecordedBatch &batch) {
        return batch.port == first.port && batch.device == first.device && batch.id.tag == first.id.tag;
    });
}

} // namespace

SendJournal::SendJournal(QString recordFile, Clock clock)
    : m_recordFile(std::move(recordFile))
    , m_clock(std::move(clock))
    , m_tag(newTag())
{
    beginBatch();
}

SendJournal::Sent SendJournal::sent(const Send &send)
{
    const auto place = int(m_batch.count()) + 1;
    Sent sent;
    sent.repeated = m_batch.record(send.number);
    sent.failure = append(send, sent.repeated ? SendResult::Repeated : SendResult::Sent, {}, place);
    if (m_batch.count() == 0)
        beginBatch();
    return sent;
}

std::optional<FileFault> SendJournal::notSent(const Send &send, SendFailure failure)
{
    return append(send, SendResult::Failed, RecordFormat::reasonText(failure), 0);
}

void SendJournal::recount()
{
    m_batch.clear();
    beginBatch();
}

QList<RecordedBatch> SendJournal::restorable() const
{
    if (m_batch.count() > 0)
        return {};
    QList<RecordedBatch> recent = RecentBatches::last(m_recordFile, Offered).batches;
    if (!recent.isEmpty() && fromOneSource(recent))
        recent.resize(1);
    recent.removeIf([](const RecordedBatch &batch) { return batch.numbers.isEmpty(); });
    return recent;
}

std::optional<SendJournal::Restored> SendJournal::restore(const BatchId &id)
{
    if (m_batch.count() > 0)
        return std::nullopt;
    const RecentBatches::Found found = RecentBatches::one(m_recordFile, id);
    if (found.batches.isEmpty() || found.batches.constFirst().numbers.isEmpty())
        return std::nullopt;
    m_batch.restore(found.batches.constFirst().numbers);
    m_batchId = id;
    return Restored{found.batches.constFirst(), found.skipped};
}

std::optional<FileFault> SendJournal::append(const Send &send, SendResult result, const QString &reason, int place)
{
    const RecordLine line{m_clock(), m_batchId, send.port, send.device, send.number, send.frame, result, reason, place};
    std::optional<FileFault> failure = RecordFile::append(m_recordFile, formatRecordLine(line));
    if (!failure || m_failureTold)
        return std::nullopt;
    m_failureTold = true;
    return failure;
}

void SendJournal::beginBatch()
{
    m_batchId = {m_clock(), m_tag};
}
