#include "addressframe.h"

QByteArray buildAddressFrame(quint8 number)
{
    using namespace AddressFrame;
    const auto address = static_cast<quint8>(number | AddressFlag);
    const quint8 bytes[Size] = {LeadByte, address, FixedByte, checkByte(LeadByte, address, FixedByte)};
    return QByteArray(reinterpret_cast<const char *>(bytes), Size);
}
