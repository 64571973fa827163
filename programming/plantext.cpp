// SPDX-License-Identifier: MIT

#include "plantext.h"

#include "gb18030.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    // Stateless, a character cut short at the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The characters a Chinese plan is written in beyond ASCII: ideographs, their
// punctuation and full-width forms, and the signs Chinese text uses (quotes,
// dashes, ①, Ⅱ, №, arrows, ℃).
bool isChineseWriting(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2000 && u <= 0x2BFF) || (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF)
           || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool readsAsChinese(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 || isChineseWriting(c); });
}

PlanDecoding notText(PlanDecoding::Failure failure)
{
    PlanDecoding decoding;
    decoding.failure = failure;
    return decoding;
}

PlanDecoding readAs(PlanEncoding encoding, const QString &text)
{
    PlanDecoding decoding;
    decoding.text = {encoding, text};
    return decoding;
}

} // namespace

// Bytes that both UTF-8 and GB18030 read are UTF-8 when that reading holds
// only Chinese writing. GBK's two-byte characters are valid UTF-8 only where
// they happen to match UTF-8's two-byte form, which reads as Latin, Greek,
// Cyrillic or Hebrew letters ("前台" reads "ǰ̨"); UTF-8's ideographs take
// three bytes, which GBK text forms only by a run of coincidences, and never
// where a Chinese header such as 号码 leads the file. A UTF-8 reading with
// other letters is what short GBK texts give, and also what a UTF-8 plan
// with "Café" in it gives: there the installer chooses.
PlanDecoding decodePlan(QByteArrayView bytes)
{
    if (bytes.contains('\0'))
        return notText(PlanDecoding::Failure::Binary);
    if (bytes.startsWith(Utf8Bom)) {
        const std::optional<QString> text = decodeUtf8(bytes.sliced(Utf8Bom.size()));
        return text ? readAs(PlanEncoding::Utf8, *text) : notText(PlanDecoding::Failure::UnknownEncoding);
    }
    if (isAscii(bytes))
        return readAs(PlanEncoding::Ascii, QString::fromLatin1(bytes));

    const std::optional<QString> utf8 = decodeUtf8(bytes);
    const std::optional<QString> gb18030 = decodeGb18030(bytes);
    if (!utf8 && !gb18030)
        return notText(PlanDecoding::Failure::UnknownEncoding);
    if (!utf8)
        return readAs(PlanEncoding::Gb18030, *gb18030);
    PlanDecoding decoding = readAs(PlanEncoding::Utf8, *utf8);
    if (gb18030 && !readsAsChinese(*utf8))
        decoding.alternative = PlanText{PlanEncoding::Gb18030, *gb18030};
    return decoding;
}
