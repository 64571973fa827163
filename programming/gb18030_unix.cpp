// SPDX-License-Identifier: MIT

#include "gb18030.h"

#include <QStringDecoder>

// Debian's Qt is built with ICU, which knows GB18030. Stateless, a character
// cut short at the end is an error too, and not held back for more bytes.
std::optional<QString> decodeGb18030(QByteArrayView bytes)
{
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
