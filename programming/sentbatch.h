#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The numbers sent in the current batch, in the order they were sent. A batch
// runs from the start, the last recount, or the send that completed the
// previous batch of 127.
class SentBatch
{
public:
    static constexpr int Size = 127;
    static constexpr int RowLength = 10;

    // Whether the number was sent before in this batch.
    bool record(quint8 number);
    void clear();
    // The batch as these sends, in this order, would have left it: a batch
    // brought back from the record goes on where it stopped.
    void restore(const QList<quint8> &numbers);

    qsizetype count() const { return m_numbers.size(); }
    QList<quint8> numbers() const { return m_numbers; }
    // Each number preceded by one blank: " 5 12 7".
    QString text() const;
    // For copying elsewhere: one blank between numbers, "5 12 7".
    QString copyText() const;
    // The whole batch to read at a glance: lines of RowLength numbers.
    QString rows() const;

private:
    QStringList numberTexts() const;

    QList<quint8> m_numbers;
};
