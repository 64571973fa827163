/*
 * Tracks the current batch in a fixed array plus a count, reports repeats within the batch, and
 * formats the counted part as text in three layouts.
 */
#include "sentlist.h"

#include <algorithm>

bool SentList::record(qint16 number)
{
    const auto batchBegin = SENTNO.cbegin();
    const auto batchEnd = batchBegin + SENTCNT;
    // Only the first SENTCNT entries are searched, so values left in the array from an earlier
    // batch never count as repeats.
    const bool duplicate = std::find(batchBegin, batchEnd, number) != batchEnd;

    SENTNO[static_cast<std::size_t>(SENTCNT)] = number;
    ++SENTCNT;
    // The count wraps to 0 on reaching 127, so the next write index always stays within the array.
    if (SENTCNT == BatchSize)
        SENTCNT = 0;
    return duplicate;
}

void SentList::recount()
{
    SENTCNT = 0;
}

QString SentList::text() const
{
    QString list;
    for (const QString &number : numbers())
        list += u' ' + number;
    return list;
}

QString SentList::copyText() const
{
    return numbers().join(u' ');
}

QString SentList::rows() const
{
    const QStringList all = numbers();
    QStringList lines;
    for (qsizetype first = 0; first < all.size(); first += RowLength)
        lines.append(all.mid(first, RowLength).join(u' '));
    return lines.join(u'\n');
}

QStringList SentList::numbers() const
{
    QStringList list;
    for (int i = 0; i < SENTCNT; ++i)
        list.append(QString::number(SENTNO[static_cast<std::size_t>(i)]));
    return list;
}
