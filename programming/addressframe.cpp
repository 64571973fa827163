// SPDX-License-Identifier: MIT

#include "addressframe.h"

QByteArray buildAddressFrame(quint8 number)
{
    using namespace AddressFrame;
    // The flag sets the high bit: number 5 gives 0x85, and the frame is 7F 85 AA 50.
    const auto address = static_cast<quint8>(number | AddressFlag);
    QByteArray frame;
    frame.reserve(Size);
    for (const quint8 byte : {LeadByte, address, FixedByte, checkByte(LeadByte, address, FixedByte)})
        frame.append(static_cast<char>(byte));
    return frame;
}
