#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The numbers sent in the current batch. A batch runs from the start, the
// last recount, or the send that completed the previous batch of 127.
class SentList
{
public:
    static constexpr int BatchSize = 127;
    static constexpr int RowLength = 10;

    // Whether the number was sent before in this batch.
    bool record(qint16 number);
    void recount();

    qint16 count() const { return SENTCNT; }
    // Each number preceded by one blank: " 5 12 7".
    QString text() const;
    // For copying elsewhere: one blank between numbers, "5 12 7".
    QString copyText() const;
    // The whole batch to read at a glance: lines of RowLength numbers.
    QString rows() const;

private:
    QStringList numbers() const;

    std::array<qint16, BatchSize + 2> SENTNO{};
    qint16 SENTCNT = 0;
};
