// SPDX-License-Identifier: MIT

#include "gb18030.h"

#include <windows.h>

namespace {

constexpr UINT Gb18030CodePage = 54936;
// GBK, what Chinese Windows' "ANSI" text is, for a system without GB18030's
// own tables (Wine, for one).
constexpr UINT GbkCodePage = 936;

// Without MB_ERR_INVALID_CHARS, Windows would put a replacement character
// for each byte that is not of the code page, and the file would seem to be
// in it.
std::optional<QString> decode(UINT codePage, QByteArrayView bytes)
{
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    QString text(length, Qt::Uninitialized);
    const int written = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                            reinterpret_cast<wchar_t *>(text.data()), length);
    if (written != length)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> decodeGb18030(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    if (IsValidCodePage(Gb18030CodePage))
        return decode(Gb18030CodePage, bytes);
    return decode(GbkCodePage, bytes);
}
