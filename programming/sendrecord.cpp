// SPDX-License-Identifier: MIT

#include "sendrecord.h"

#include "addressframe.h"
#include "recordfile.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// Eight hexadecimal digits: with the batch's beginning to the millisecond,
// two runs of the program never draw the same.
QString newTag()
{
    // 32 random bits give at most eight lower-case hex digits; leading zeros pad shorter ones.
    return QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
}

bool fromOneSource(const QList<Batch> &batches)
{
    // The caller checks first that the list is not empty, since constFirst needs an entry.
    return std::all_of(batches.cbegin(), batches.cend(), [&first = batches.constFirst()](const Batch &batch) {
        return batch.port() == first.port() && batch.device() == first.device() && batch.id().tag == first.id().tag;
    });
}

} // namespace

SendRecord::SendRecord(QString recordFile, Clock clock)
    : m_recordFile(std::move(recordFile))
    , m_clock(std::move(clock))
    , m_tag(newTag())
{
    beginBatch();
}

SendRecord::Recorded SendRecord::record(quint8 number, SendOutcome onLine, Port port, const QString &device,
                                        const QString &location)
{
    // The entry starts with place 0; a send that did not go out keeps that place and never touches
    // the batch.
    RecordEntry entry{m_clock(), m_batch.id(), port, device, number, buildAddressFrame(number), onLine, 0, location};
    if (!wentOut(onLine))
        return {entry, append(entry)};
    // The count is taken before add, so the first number of a batch gets place 1.
    entry.place = int(m_batch.count()) + 1;
    // A true from add marks the entry Repeated, and the record is written with that outcome.
    if (m_batch.add(number, port, device))
        entry.outcome = SendOutcome::Repeated;
    Recorded recorded{entry, append(entry)};
    // The 127th number completed the batch.
    if (m_batch.count() == 0)
        beginBatch();
    return recorded;
}

void SendRecord::recount()
{
    beginBatch();
}

QList<Batch> SendRecord::restorable() const
{
    if (m_batch.count() > 0)
        return {};
    QList<Batch> recent = RecentBatches::last(m_recordFile, Offered).batches;
    // When every batch shares the port, the device and the tag, only the first one in the list is
    // kept.
    if (!recent.isEmpty() && fromOneSource(recent))
        recent.resize(1);
    recent.removeIf([](const Batch &batch) { return batch.count() == 0; });
    return recent;
}

RecentBatches::Found SendRecord::restore(const BatchId &id)
{
    if (m_batch.count() > 0)
        return {};
    RecentBatches::Found found = RecentBatches::one(m_recordFile, id);
    // Nothing to bring back leaves the current batch alone but still passes on the skipped count
    // and the error.
    if (found.batches.isEmpty() || found.batches.constFirst().count() == 0)
        return {{}, found.skipped, found.error};
    m_batch = found.batches.constFirst();
    return found;
}

std::optional<FileFailure> SendRecord::append(const RecordEntry &entry)
{
    std::optional<FileFailure> failure = RecordFile::append(m_recordFile, formatRecordEntry(entry));
    // Only the first failure in this object's life is passed on; every later one returns nothing.
    if (!failure || m_failureTold)
        return std::nullopt;
    m_failureTold = true;
    return failure;
}

void SendRecord::beginBatch()
{
    // A new batch is named by the clock's time now and this run's tag.
    m_batch = Batch({m_clock(), m_tag});
}
