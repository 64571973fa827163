// SPDX-License-Identifier: MIT

#include "framereport.h"

#include "addressframe.h"

namespace {

// Wide enough for a frame's four bytes, so that short stretches line up.
constexpr int HexWidth = AddressFrame::Size * 3 - 1;

QString hex(const QByteArray &bytes)
{
    // Example: bytes 0x7F 0x8C become "7F 8C".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString verdict(const Decoded &decoded)
{
    using Kind = Decoded::Kind;
    switch (decoded.kind) {
    case Kind::Frame: {
        // Byte 1 still has the address flag set, and the lamps show it. address() gives the number
        // with the flag cleared.
        const auto addressByte = quint8(decoded.bytes.at(1));
        return QStringLiteral("address %1  %2").arg(decoded.address()).arg(lamps(addressByte));
    }
    case Kind::Noise: return QStringLiteral("invalid: noise");
    case Kind::CutFrame: return QStringLiteral("invalid: cut frame");
    case Kind::WrongCheck: {
        const QByteArray &b = decoded.bytes;
        // The expected check byte is worked out again from the first three bytes and shown as two
        // hex digits.
        const quint8 expected = AddressFrame::checkByte(quint8(b[0]), quint8(b[1]), quint8(b[2]));
        return QStringLiteral("invalid: wrong check byte, %1 expected").arg(hex(QByteArray(1, char(expected))));
    }
    }
    // This is reached only by a kind outside the four listed.
    return {};
}

} // namespace

QString lamps(quint8 addressByte)
{
    QString shown;
    // The loop runs from bit 7 down to bit 0, so the lamps read high bit first.
    for (int bit = 7; bit >= 0; --bit)
        shown += (addressByte >> bit) & 1 ? QChar(0x25CF) : QChar(0x25CB);
    return shown;
}

QString frameReport(const Decoded &decoded)
{
    // Padding to HexWidth (4 × 3 − 1 = 11 characters) lines up a two-byte cut frame, "7F 8C", with
    // whole frames. A longer noise stretch is not cut short and simply pushes its verdict to the
    // right.
    return hex(decoded.bytes).leftJustified(HexWidth) + QStringLiteral("  ") + verdict(decoded);
}
