// SPDX-License-Identifier: MIT

#include "gb18030.h"

#include <QByteArray>

#include <cerrno>
#include <iconv.h>

namespace {

// One converter from GB18030 to UTF-8, closed when it goes.
class Converter
{
public:
    Converter() : m_handle(iconv_open("UTF-8", "GB18030")) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close(m_handle);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool isOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    std::optional<QByteArray> toUtf8(QByteArrayView bytes) const
    {
        // A character of two GB18030 bytes may take three in UTF-8.
        QByteArray utf8(bytes.size() * 2 + 4, Qt::Uninitialized);
        // iconv takes a non-const input pointer, but does not write through it.
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = bytes.size();
        char *out = utf8.data();
        size_t outLeft = utf8.size();
        if (iconv(m_handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
            return std::nullopt;
        utf8.truncate(out - utf8.data());
        return utf8;
    }

private:
    iconv_t m_handle;
};

} // namespace

std::optional<QString> decodeGb18030(QByteArrayView bytes)
{
    const Converter converter;
    if (!converter.isOpen())
        return std::nullopt;
    const std::optional<QByteArray> utf8 = converter.toUtf8(bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}
