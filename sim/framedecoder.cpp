// SPDX-License-Identifier: MIT

#include "framedecoder.h"

#include "addressframe.h"

#include <utility>

using namespace AddressFrame;

quint8 Decoded::address() const
{
    return static_cast<quint8>(quint8(bytes.at(1)) & ~AddressFlag);
}

namespace {

// Whether a byte may follow the unfinished frame.
bool continues(const QByteArray &started, quint8 byte)
{
    switch (started.size()) {
    case 1: return byte & AddressFlag;
    case 2: return byte == FixedByte;
    default: return byte == checkByte(quint8(started[0]), quint8(started[1]), quint8(started[2]));
    }
}

} // namespace

QList<Decoded> FrameDecoder::feed(QByteArrayView bytes)
{
    QList<Decoded> out;
    for (const char byte : bytes)
        take(quint8(byte), out);
    return out;
}

QList<Decoded> FrameDecoder::flush()
{
    QList<Decoded> out;
    endNoise(out);
    if (!m_frame.isEmpty())
        out.append({Decoded::Kind::CutFrame, std::exchange(m_frame, {})});
    return out;
}

void FrameDecoder::take(quint8 byte, QList<Decoded> &out)
{
    if (m_frame.isEmpty()) {
        takeOutsideFrame(byte, out);
        return;
    }
    if (continues(m_frame, byte)) {
        m_frame.append(char(byte));
        if (m_frame.size() == Size)
            out.append({Decoded::Kind::Frame, std::exchange(m_frame, {})});
        return;
    }
    // Only the last byte can be a lead byte out of place (no address byte or
    // fixed byte is one), and then it more likely starts the next frame than
    // ends this one.
    if (m_frame.size() == Size - 1 && byte != LeadByte) {
        m_frame.append(char(byte));
        out.append({Decoded::Kind::WrongCheck, std::exchange(m_frame, {})});
        return;
    }
    out.append({Decoded::Kind::CutFrame, std::exchange(m_frame, {})});
    takeOutsideFrame(byte, out);
}

void FrameDecoder::takeOutsideFrame(quint8 byte, QList<Decoded> &out)
{
    if (byte == LeadByte) {
        endNoise(out);
        m_frame.append(char(byte));
        return;
    }
    m_noise.append(char(byte));
    if (m_noise.size() == MaxNoiseRun)
        endNoise(out);
}

void FrameDecoder::endNoise(QList<Decoded> &out)
{
    if (!m_noise.isEmpty())
        out.append({Decoded::Kind::Noise, std::exchange(m_noise, {})});
}
