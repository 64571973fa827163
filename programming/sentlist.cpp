#include "sentlist.h"

#include <algorithm>

SentList::Recorded SentList::record(qint16 number)
{
    const auto batchBegin = SENTNO.cbegin();
    const auto batchEnd = batchBegin + SENTCNT;
    const bool duplicate = std::find(batchBegin, batchEnd, number) != batchEnd;

    SENTNO[static_cast<std::size_t>(SENTCNT)] = number;
    ++SENTCNT;
    const bool batchEnded = SENTCNT == BatchSize;
    if (batchEnded)
        SENTCNT = 0;
    return {duplicate, batchEnded};
}

void SentList::recount()
{
    SENTCNT = 0;
}

QString SentList::text() const
{
    QString list;
    for (int i = 0; i < SENTCNT; ++i)
        list += u' ' + QString::number(SENTNO[static_cast<std::size_t>(i)]);
    return list;
}
