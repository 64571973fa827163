#include "numberentry.h"

namespace {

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
    const QStringView digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 3)
        return std::nullopt;

    int value = 0;
    for (const QChar c : digits) {
        const std::optional<int> digit = digitValue(c);
        if (!digit)
            return std::nullopt;
        value = value * 10 + *digit;
    }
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
