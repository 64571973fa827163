/*
 * Keeps the numbers sent in the current batch in a list and checks each new one for a repeat
 * before appending it. One shared conversion to digit strings feeds all three text layouts.
 */
#include "sentbatch.h"

bool SentBatch::record(quint8 number)
{
    const bool repeated = m_numbers.contains(number);
    m_numbers.append(number);
    // The send that brings the list to 127 also empties it, so count() runs from 0 to 126. After
    // 126 sends, the 127th is checked, appended and then cleared away.
    if (m_numbers.size() == Size)
        m_numbers.clear();
    return repeated;
}

void SentBatch::clear()
{
    m_numbers.clear();
}

void SentBatch::restore(const QList<quint8> &numbers)
{
    clear();
    // Replaying through record keeps the batch rule: a list of 130 numbers leaves only its last 3.
    for (const quint8 number : numbers)
        record(number);
}

QString SentBatch::text() const
{
    QString list;
    for (const QString &number : numberTexts())
        list += u' ' + number;
    return list;
}

QString SentBatch::copyText() const
{
    return numberTexts().join(u' ');
}

QString SentBatch::rows() const
{
    const QStringList all = numberTexts();
    QStringList lines;
    for (qsizetype first = 0; first < all.size(); first += RowLength)
        lines.append(all.mid(first, RowLength).join(u' '));
    return lines.join(u'\n');
}

QStringList SentBatch::numberTexts() const
{
    QStringList texts;
    for (const quint8 number : m_numbers)
        texts.append(QString::number(number));
    return texts;
}
