// SPDX-License-Identifier: MIT

#include "batch.h"

bool Batch::add(quint8 number, Port port, const QString &device)
{
    m_port = port;
    m_device = device;
    // This is checked before appending, so the number does not find itself. The port and device
    // above are updated on every add.
    const bool repeated = m_numbers.contains(number);
    m_numbers.append(number);
    // The 127th number completes the batch and empties it, so count goes from 126 to 0. The return
    // still tells whether that last number repeated.
    if (m_numbers.size() == Size)
        m_numbers.clear();
    return repeated;
}

QString Batch::text() const
{
    QString list;
    for (const QString &number : numberTexts())
        list += u' ' + number;
    return list;
}

QString Batch::copyText() const
{
    return numberTexts().join(u' ');
}

QString Batch::rows() const
{
    const QStringList all = numberTexts();
    QStringList lines;
    // 25 numbers give rows of 10, 10 and 5.
    for (qsizetype first = 0; first < all.size(); first += RowLength)
        lines.append(all.mid(first, RowLength).join(u' '));
    return lines.join(u'\n');
}

QStringList Batch::numberTexts() const
{
    QStringList texts;
    for (const quint8 number : m_numbers)
        texts.append(QString::number(number));
    return texts;
}
