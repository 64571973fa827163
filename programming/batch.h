// SPDX-License-Identifier: MIT

#pragma once

#include "port.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Which batch a send belongs to: when the batch began, and the tag of the
// program's run that began it, drawn at random as the run starts, so that two
// copies of the program never share a batch. Lines of the record's format 1
// have no tag.
struct BatchId {
    QDateTime began;
    QString tag;

    bool operator==(const BatchId &other) const { return began == other.began && tag == other.tag; }
    bool operator!=(const BatchId &other) const { return !(*this == other); }
};

// The numbers sent together, in the order they were sent, in the window and
// in the record alike. A batch runs from the start, a recount, or the send
// that completed the batch before it, to its 127th number, which completes it
// and leaves it with none.
class Batch
{
public:
    static constexpr int Size = 127;
    static constexpr int RowLength = 10;

    Batch() = default;
    explicit Batch(BatchId id)
        : m_id(std::move(id))
    {
    }

    const BatchId &id() const { return m_id; }
    // Where its last number went; COM1 and no device before the first.
    Port port() const { return m_port; }
    const QString &device() const { return m_device; }

    // Whether the number was sent before in this batch.
    bool add(quint8 number, Port port = Port::Com1, const QString &device = QString());

    qsizetype count() const { return m_numbers.size(); }
    const QList<quint8> &numbers() const { return m_numbers; }
    // Each number preceded by one blank: " 5 12 7".
    QString text() const;
    // For copying elsewhere: one blank between numbers, "5 12 7".
    QString copyText() const;
    // The whole batch to read at a glance: lines of RowLength numbers.
    QString rows() const;

private:
    QStringList numberTexts() const;

    BatchId m_id;
    Port m_port = Port::Com1;
    QString m_device;
    QList<quint8> m_numbers;
};
