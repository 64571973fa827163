// SPDX-License-Identifier: MIT

#pragma once

#include "framedecoder.h"

#include <QObject>
#include <QTextStream>
#include <QTimer>

// Decodes what arrives on the line and prints one line for each frame and
// each invalid stretch. When the line goes quiet, what is pending is reported
// too, so that a cut frame or trailing noise does not wait for the next frame.
class Listener : public QObject
{
    Q_OBJECT

public:
    // About 25 byte times at 4800 baud: far longer than any gap inside a frame.
    static constexpr int QuietMs = 50;

    explicit Listener(QTextStream &out, QObject *parent = nullptr);

    void receive(const QByteArray &bytes);

private:
    void lineWentQuiet();
    void print(const QList<Decoded> &decoded);

    QTextStream &m_out;
    FrameDecoder m_decoder;
    QTimer m_quiet;
};
