// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

// One thing read off the line: a whole address frame, or a stretch of bytes
// that does not make one.
struct Decoded {
    enum class Kind {
        Frame,      // four bytes that make a valid address frame
        Noise,      // bytes outside any frame
        CutFrame,   // the start of a frame that something else broke off
        WrongCheck, // a whole frame whose check byte does not match
    };

    Kind kind;
    QByteArray bytes;

    // The number the loudspeaker takes; meaningful for frames only.
    quint8 address() const;
};

// Takes what a loudspeaker hears, in chunks of any size, and reports frames
// and invalid stretches in the order they arrived. Every byte ends up in
// exactly one report, and the reports do not depend on how the bytes were
// chunked. A lead byte always starts a new frame, so the decoder is back in
// step at the next frame after any damage. It holds at most a few bytes
// between calls, whatever it is fed.
class FrameDecoder
{
public:
    // Noise is reported in stretches of at most this many bytes, so a line
    // that never stops chattering still shows up, a piece at a time.
    static constexpr int MaxNoiseRun = 16;

    QList<Decoded> feed(QByteArrayView bytes);
    // The line went quiet: what is pending can no longer become a frame.
    QList<Decoded> flush();

private:
    void take(quint8 byte, QList<Decoded> &out);
    void takeOutsideFrame(quint8 byte, QList<Decoded> &out);
    void endNoise(QList<Decoded> &out);

    QByteArray m_frame; // an unfinished frame, starting with the lead byte
    QByteArray m_noise; // noise not reported yet
};
