#include "sentlist.h"

#include <algorithm>

bool SentList::record(qint16 number)
{
    const auto batchBegin = SENTNO.cbegin();
    const auto batchEnd = batchBegin + SENTCNT;
    const bool duplicate = std::find(batchBegin, batchEnd, number) != batchEnd;

    SENTNO[static_cast<std::size_t>(SENTCNT)] = number;
    ++SENTCNT;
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
    for (int i = 0; i < SENTCNT; ++i)
        list += u' ' + QString::number(SENTNO[static_cast<std::size_t>(i)]);
    return list;
}
