// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QtGlobal>

// The four-byte message that tells the loudspeaker on the line to take a
// number as its address: lead byte, address byte (high bit set), fixed byte,
// and a check byte that is the XOR of the three before it.
namespace AddressFrame {
constexpr int Size = 4;
constexpr quint8 LeadByte = 0x7F;
constexpr quint8 AddressFlag = 0x80;
constexpr quint8 FixedByte = 0xAA;

constexpr quint8 checkByte(quint8 lead, quint8 address, quint8 fixed)
{
    return static_cast<quint8>(lead ^ address ^ fixed);
}
} // namespace AddressFrame

// Only the low seven bits of the number reach the loudspeaker.
QByteArray buildAddressFrame(quint8 number);
