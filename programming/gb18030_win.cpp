// SPDX-License-Identifier: MIT

#include "gb18030.h"

#include <windows.h>

namespace {

constexpr UINT Gb18030CodePage = 54936;

} // namespace

std::optional<QString> decodeGb18030(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    // Without MB_ERR_INVALID_CHARS, Windows would put a replacement character
    // for each byte that is not GB18030, and the file would seem to be it.
    const int length =
        MultiByteToWideChar(Gb18030CodePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    const int written = MultiByteToWideChar(Gb18030CodePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                            reinterpret_cast<wchar_t *>(text.data()), length);
    if (written != length)
        return std::nullopt;
    return text;
}
