/*
 * Keeps the batch in progress and appends every send to the record file. The constructor draws one
 * tag for the run and begins a batch under it. record builds the line; only a send that went out
 * joins the batch and gets a place in it. A count of zero after a number is added starts a new
 * batch. restorable and restore read the record only while the batch is empty, and append reports
 * a failure of the record only once.
 */
#include "sendjournal.h"

#include "addressframe.h"
#include "recordfile.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Eight hexadecimal digits: with the batch's beginning to the millisecond,
// two runs of the program never draw the same.
QString newTag()
{
    // generate() gives 32 bits, so at most eight digits in base 16; rightJustified pads with
    // leading zeros, turning 0xabc into "00000abc".
    return QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
}

bool fromOneSource(const QList<Batch> &batches)
{
    // constFirst needs a list that is not empty; restorable checks this before calling.
    return std::all_of(batches.cbegin(), batches.cend(), [&first = batches.constFirst()](const Batch &batch) {
        return batch.port() == first.port() && batch.device() == first.device() && batch.id().tag == first.id().tag;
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

SendJournal::Recorded SendJournal::record(quint8 number, SendOutcome onLine, Port port, const QString &device)
{
    RecordLine line{m_clock(), m_batch.id(), port, device, number, buildAddressFrame(number), onLine, 0};
    if (!wentOut(onLine))
        return {onLine, append(line)};
    // The place is read before add, so the first number of a batch gets 1; a failed send returned
    // above with place 0.
    line.place = int(m_batch.count()) + 1;
    if (m_batch.add(number, port, device))
        line.outcome = SendOutcome::Repeated;
    const Recorded recorded{line.outcome, append(line)};
    // The 127th number completed the batch.
    if (m_batch.count() == 0)
        beginBatch();
    return recorded;
}

void SendJournal::recount()
{
    beginBatch();
}

QList<Batch> SendJournal::restorable() const
{
    if (m_batch.count() > 0)
        return {};
    QList<Batch> recent = RecentBatches::last(m_recordFile, Offered).batches;
    // resize(1) keeps only the list's first batch.
    if (!recent.isEmpty() && fromOneSource(recent))
        recent.resize(1);
    // Batches without numbers are dropped only after the one-source check, so the result may be
    // empty.
    recent.removeIf([](const Batch &batch) { return batch.count() == 0; });
    return recent;
}

RecentBatches::Found SendJournal::restore(const BatchId &id)
{
    if (m_batch.count() > 0)
        return {};
    RecentBatches::Found found = RecentBatches::one(m_recordFile, id);
    // With nothing to bring back, only the skipped count and the error are passed on, and the
    // batch is left as it was.
    if (found.batches.isEmpty() || found.batches.constFirst().count() == 0)
        return {{}, found.skipped, found.error};
    m_batch = found.batches.constFirst();
    return found;
}

std::optional<FileFault> SendJournal::append(const RecordLine &line)
{
    std::optional<FileFault> failure = RecordFile::append(m_recordFile, formatRecordLine(line));
    // After the first failure, m_failureTold stays set, so later failures return nothing.
    if (!failure || m_failureTold)
        return std::nullopt;
    m_failureTold = true;
    return failure;
}

void SendJournal::beginBatch()
{
    m_batch = Batch({m_clock(), m_tag});
}
