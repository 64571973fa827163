// SPDX-License-Identifier: MIT

#include "recentbatches.h"

#include "recordscan.h"

#include <algorithm>
#include <optional>

namespace {

// The batches met so far reading back, each with its numbers newest first
// until its first number is met.
class Gathering
{
public:
    // Taken in: every batch met while there is room, or the one wanted.
    Gathering(int room, std::optional<BatchId> wanted)
        : m_room(room)
        , m_wanted(std::move(wanted))
    {
    }

    // False once nothing more is to be learnt from older lines.
    bool take(const RecordEntry &line)
    {
        // Failed sends belong to no batch's numbers and never end the scan.
        if (!wentOut(line.outcome))
            return true;
        Entry *entry = entryOf(line);
        // Lines of a batch not taken in, or of one already complete, add nothing, but the scan
        // only stops once every batch taken in is complete.
        if (!entry || entry->complete)
            return !allComplete();
        entry->lines.append(line);
        // Read backward, place 1 is the batch's oldest line, so nothing older belongs to it;
        // format 1 lines carry place 0, never complete, and the scan runs to the record's start.
        entry->complete = line.place == 1;
        return !allComplete();
    }

    QList<Batch> batches() const
    {
        QList<Batch> batches;
        for (const Entry &entry : m_entries) {
            Batch batch(entry.id);
            // Lines were gathered newest first; reversed, add meets them in the order they were
            // sent.
            for (auto line = entry.lines.crbegin(); line != entry.lines.crend(); ++line)
                batch.add(line->number, line->port, line->device);
            batches.append(batch);
        }
        return batches;
    }

private:
    struct Entry {
        BatchId id;
        QList<RecordEntry> lines; // newest first
        bool complete = false;
    };

    Entry *entryOf(const RecordEntry &line)
    {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                        [&line](const Entry &entry) { return entry.id == line.batch; });
        if (found != m_entries.end())
            return &*found;
        // With a wanted batch only it is taken, whatever the room; otherwise the first room
        // batches met, which are the newest by their last number.
        const bool wanted = m_wanted ? *m_wanted == line.batch : m_entries.size() < m_room;
        if (!wanted)
            return nullptr;
        m_entries.append({line.batch, {}, false});
        return &m_entries.last();
    }

    bool allComplete() const
    {
        // With no room, full holds from the start and all_of over no entries is true, so count 0
        // stops at the first line that went out.
        const bool full = m_wanted ? !m_entries.isEmpty() : m_entries.size() == m_room;
        return full
               && std::all_of(m_entries.cbegin(), m_entries.cend(), [](const Entry &entry) { return entry.complete; });
    }

    qsizetype m_room;
    std::optional<BatchId> m_wanted;
    QList<Entry> m_entries;
};

RecentBatches::Found gather(const QString &recordFile, Gathering gathering)
{
    const RecordScan::Outcome outcome =
        RecordScan::backward(recordFile, [&gathering](const RecordEntry &line) { return gathering.take(line); });
    // A read error drops the batches gathered so far.
    if (!outcome.error.isEmpty())
        return {{}, 0, outcome.error};
    return {gathering.batches(), outcome.skipped, {}};
}

} // namespace

RecentBatches::Found RecentBatches::last(const QString &recordFile, int count)
{
    return gather(recordFile, Gathering(count, std::nullopt));
}

RecentBatches::Found RecentBatches::one(const QString &recordFile, const BatchId &id)
{
    return gather(recordFile, Gathering(1, id));
}
