// SPDX-License-Identifier: MIT

#include "numberentry.h"

#include <algorithm>

namespace {

// ASCII digits and the full-width digits U+FF10 to U+FF19 give their values; everything else gives
// nothing.
std::optional<int> digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'\uFF10' && u <= u'\uFF19')
        return u - u'\uFF10';
    return std::nullopt;
}

} // namespace

std::optional<quint8> parseSpeakerNumber(QStringView text)
{
    // At most NumberLength (three) digits are summed, so value stays within 999 and cannot
    // overflow; "007" gives 7 and " 12 " gives 12.
    const QStringView digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > NumberLength)
        return std::nullopt;

    int value = 0;
    for (const QChar c : digits) {
        const std::optional<int> digit = digitValue(c);
        if (!digit)
            return std::nullopt;
        value = value * 10 + *digit;
    }
    // Values from 256 to 999 would not fit a quint8, so they are refused here rather than wrapped.
    if (value > 255)
        return std::nullopt;
    return static_cast<quint8>(value);
}

std::optional<quint8> sendableAddress(QStringView text)
{
    const std::optional<quint8> parsed = parseSpeakerNumber(text);
    if (!parsed || !isValidAddress(*parsed))
        return std::nullopt;
    return parsed;
}

NumberEdit editNumber(QStringView before, QStringView after, qsizetype cursor)
{
    // What follows the cursor was there before; what precedes the new part
    // is as long as the two texts agree, but no further than the cursor.
    const qsizetype tail = after.size() - cursor;
    // Example: before "12", " 34 " pasted at the end gives after "12 34 " with cursor 6; tail is
    // 0, furthest is 2, start stops at 2, and added is " 34 ".
    const qsizetype furthest = std::max<qsizetype>(0, std::min(cursor, before.size() - tail));
    qsizetype start = 0;
    while (start < furthest && before[start] == after[start])
        ++start;
    const QStringView added = after.mid(start, cursor - start);

    // A typed key or a deletion brings one character or none, and only a box left longer than
    // three characters refuses it.
    if (added.size() <= 1) {
        if (after.size() > NumberLength)
            return {NumberEdit::Outcome::Ignored, {}, 0};
        return {NumberEdit::Outcome::Taken, after.toString(), cursor};
    }
    const QStringView trimmed = added.trimmed();
    if (trimmed.isEmpty())
        return {NumberEdit::Outcome::Ignored, {}, 0};
    QString text = after.left(start).toString();
    text.append(trimmed).append(after.mid(cursor));
    // In the example, "12" plus "34" makes "1234", four characters, so the paste is refused whole
    // as TooLong.
    if (text.size() > NumberLength)
        return {NumberEdit::Outcome::TooLong, {}, 0};
    return {NumberEdit::Outcome::Taken, text, start + trimmed.size()};
}
