#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The numbers sent in the current batch. A batch runs from the start, the
// last recount, or the send that completed the previous batch of 127.
class SentList
{
public:
    static constexpr int BatchSize = 127;

    // Whether the number was sent before in this batch.
    bool record(qint16 number);
    void recount();

    qint16 count() const { return SENTCNT; }
    // Each number preceded by one blank: " 5 12 7".
    QString text() const;

private:
    std::array<qint16, BatchSize + 2> SENTNO{};
    qint16 SENTCNT = 0;
};
