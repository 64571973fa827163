// SPDX-License-Identifier: MIT

#include "framedecoder.h"

#include <QRandomGenerator>
#include <QTest>

class TestFrameDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void fedInTwoPiecesSplitAnywhere_data() { decodes_data(); }
    void fedInTwoPiecesSplitAnywhere();
    void fedOneByteAtATime_data() { decodes_data(); }
    void fedOneByteAtATime();
    void findsEveryFrameInRandomNoise();
};

namespace {

// A frame for the number written out from the loudspeakers' protocol, not
// built by the program's own code, so that a wrong constant shared by the
// program and the decoder cannot pass unseen: lead byte 7F, the number with
// its high bit set, fixed byte AA, and the three XORed (7F ^ 80 ^ AA = 55).
QByteArray frame(int number)
{
    const char bytes[] = {'\x7F', char(0x80 | number), '\xAA', char(0x55 ^ number)};
    return QByteArray(bytes, sizeof bytes);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

constexpr int FrameSize = 4;

QString describe(const Decoded &decoded)
{
    const QString bytes = QString::fromLatin1(decoded.bytes.toHex());
    switch (decoded.kind) {
    case Decoded::Kind::Frame: return QStringLiteral("address %1 %2").arg(decoded.address()).arg(bytes);
    case Decoded::Kind::Noise: return QStringLiteral("noise ") + bytes;
    case Decoded::Kind::CutFrame: return QStringLiteral("cut ") + bytes;
    case Decoded::Kind::WrongCheck: return QStringLiteral("check ") + bytes;
    }
    return {};
}

QStringList describe(const QList<Decoded> &decoded)
{
    QStringList lines;
    for (const Decoded &d : decoded)
        lines << describe(d);
    return lines;
}

// Feeds the pieces in turn, then lets the line go quiet.
QStringList decodePieces(const QList<QByteArray> &pieces)
{
    FrameDecoder decoder;
    QList<Decoded> decoded;
    for (const QByteArray &piece : pieces)
        decoded += decoder.feed(piece);
    decoded += decoder.flush();
    return describe(decoded);
}

} // namespace

void TestFrameDecoder::decodes_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("expected");

    const QString twelve = QStringLiteral("address 12 7f8caa59");
    QTest::newRow("nothing") << QByteArray() << QStringList();
    QTest::newRow("clean frame") << hex("7f8caa59") << QStringList{twelve};
    QTest::newRow("frames back to back") << hex("7f81aa54") + hex("7f8caa59") + hex("7fffaa2a")
                                         << QStringList{QStringLiteral("address 1 7f81aa54"), twelve,
                                                        QStringLiteral("address 127 7fffaa2a")};
    QTest::newRow("address 0 is still a frame") << hex("7f80aa55") << QStringList{QStringLiteral("address 0 7f80aa55")};
    QTest::newRow("42 ends in a lead byte")
        << hex("7faaaa7f") + frame(12) << QStringList{QStringLiteral("address 42 7faaaa7f"), twelve};
    QTest::newRow("noise before") << hex("0102ff") + frame(12) << QStringList{QStringLiteral("noise 0102ff"), twelve};
    QTest::newRow("noise between") << frame(12) + hex("aa59") + frame(12)
                                   << QStringList{twelve, QStringLiteral("noise aa59"), twelve};
    QTest::newRow("noise after, once the line is quiet")
        << frame(12) + hex("00") << QStringList{twelve, QStringLiteral("noise 00")};
    QTest::newRow("long noise in stretches of 16")
        << QByteArray(40, '\x55') + frame(12)
        << QStringList{QStringLiteral("noise ") + QString(32, QLatin1Char('5')),
                       QStringLiteral("noise ") + QString(32, QLatin1Char('5')),
                       QStringLiteral("noise ") + QString(16, QLatin1Char('5')), twelve};
    QTest::newRow("lead byte alone, then a frame")
        << hex("7f") + frame(12) << QStringList{QStringLiteral("cut 7f"), twelve};
    QTest::newRow("cut after the address byte")
        << hex("7f8c") + frame(12) << QStringList{QStringLiteral("cut 7f8c"), twelve};
    QTest::newRow("cut after the fixed byte")
        << hex("7f8caa") + frame(12) << QStringList{QStringLiteral("cut 7f8caa"), twelve};
    QTest::newRow("cut frame at the end, once the line is quiet")
        << frame(12) + hex("7f8caa") << QStringList{twelve, QStringLiteral("cut 7f8caa")};
    QTest::newRow("address byte without its flag")
        << hex("7f0caa59") + frame(12) << QStringList{QStringLiteral("cut 7f"), QStringLiteral("noise 0caa59"), twelve};
    QTest::newRow("wrong fixed byte") << hex("7f8cab59") + frame(12)
                                      << QStringList{QStringLiteral("cut 7f8c"), QStringLiteral("noise ab59"), twelve};
    QTest::newRow("wrong check byte") << hex("7f8caa58") + frame(12)
                                      << QStringList{QStringLiteral("check 7f8caa58"), twelve};
    QTest::newRow("lead byte in place of the check byte starts the next frame")
        << hex("7f8caa") + frame(1) << QStringList{QStringLiteral("cut 7f8caa"), QStringLiteral("address 1 7f81aa54")};
    QTest::newRow("lead bytes inside noise")
        << hex("017f027f7f") + frame(12)
        << QStringList{QStringLiteral("noise 01"), QStringLiteral("cut 7f"), QStringLiteral("noise 02"),
                       QStringLiteral("cut 7f"),   QStringLiteral("cut 7f"), twelve};
}

void TestFrameDecoder::decodes()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, expected);
    QCOMPARE(decodePieces({stream}), expected);
}

void TestFrameDecoder::fedInTwoPiecesSplitAnywhere()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, expected);
    for (qsizetype at = 0; at <= stream.size(); ++at) {
        const QStringList decoded = decodePieces({stream.left(at), stream.mid(at)});
        QVERIFY2(decoded == expected, qPrintable(QStringLiteral("split at %1: %2").arg(at).arg(decoded.join(u','))));
    }
}

void TestFrameDecoder::fedOneByteAtATime()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, expected);
    QList<QByteArray> bytes;
    for (const char byte : std::as_const(stream))
        bytes << QByteArray(1, byte);
    QCOMPARE(decodePieces(bytes), expected);
}

namespace {

// Noise made of what a bad line brings: random bytes, lead bytes among them,
// frames broken off, frames with a wrong check byte.
QByteArray noise(QRandomGenerator &random)
{
    QByteArray bytes;
    const int pieces = random.bounded(4);
    for (int i = 0; i < pieces; ++i) {
        const QByteArray whole = frame(random.bounded(128));
        switch (random.bounded(3)) {
        case 0:
            for (int n = random.bounded(1, 40); n > 0; --n)
                bytes += char(random.bounded(256));
            break;
        case 1: bytes += whole.left(random.bounded(1, FrameSize)); break;
        default: bytes += whole.left(FrameSize - 1) + char(whole.back() ^ random.bounded(1, 256));
        }
    }
    // Noise ending in 7F AA AA would make the next lead byte the check byte of
    // a frame for 42 and take it from the frame that follows; a real
    // loudspeaker reads it the same way, so such noise is not made here.
    if (bytes.endsWith(hex("7faaaa")))
        bytes.chop(1);
    return bytes;
}

// What is wrong with a report, if anything, whatever the stream was.
QString malformed(const Decoded &decoded)
{
    const QByteArray &b = decoded.bytes;
    switch (decoded.kind) {
    case Decoded::Kind::Frame: return b == frame(decoded.address()) ? QString() : QStringLiteral("not a frame");
    case Decoded::Kind::Noise:
        return b.isEmpty() || b.size() > FrameDecoder::MaxNoiseRun || b.contains('\x7F')
                   ? QStringLiteral("noise holds a lead byte or is out of size")
                   : QString();
    case Decoded::Kind::CutFrame:
        return b.size() >= 1 && b.size() < FrameSize && frame(b.size() > 1 ? decoded.address() : 0).startsWith(b)
                   ? QString()
                   : QStringLiteral("not the start of a frame");
    case Decoded::Kind::WrongCheck:
        return b.size() == FrameSize && b.left(3) == frame(decoded.address()).left(3) && b != frame(decoded.address())
                   ? QString()
                   : QStringLiteral("not a frame with a wrong check byte");
    }
    return QStringLiteral("unknown kind");
}

} // namespace

// Random streams with frames embedded in noise, fed in random pieces: every
// frame is found where it was put, every byte is reported exactly once and in
// order, and the decoder never holds more than a short run of bytes.
void TestFrameDecoder::findsEveryFrameInRandomNoise()
{
    QRandomGenerator random(4800);
    for (int round = 0; round < 2000; ++round) {
        QByteArray stream;
        QList<qsizetype> frameAt;
        for (int frames = random.bounded(8); frames > 0; --frames) {
            stream += noise(random);
            frameAt << stream.size();
            stream += frame(random.bounded(128));
        }
        stream += noise(random);
        const QString context = QStringLiteral("round %1, stream %2").arg(round).arg(QLatin1String(stream.toHex()));

        FrameDecoder decoder;
        QList<Decoded> decoded;
        qsizetype fed = 0;
        while (fed < stream.size()) {
            const qsizetype piece = std::min<qsizetype>(random.bounded(13), stream.size() - fed);
            decoded += decoder.feed(QByteArrayView(stream).sliced(fed, piece));
            fed += piece;
            qsizetype reported = 0;
            for (const Decoded &d : std::as_const(decoded))
                reported += d.bytes.size();
            QVERIFY2(fed - reported < FrameDecoder::MaxNoiseRun, qPrintable(context));
        }
        decoded += decoder.flush();

        QByteArray reported;
        QList<qsizetype> foundAt;
        for (const Decoded &d : std::as_const(decoded)) {
            const QString wrong = malformed(d);
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(wrong + QStringLiteral(": ") + describe(d) + QStringLiteral(" in ") + context));
            if (d.kind == Decoded::Kind::Frame)
                foundAt << reported.size();
            reported += d.bytes;
        }
        QVERIFY2(reported == stream, qPrintable(context));
        for (const qsizetype at : std::as_const(frameAt))
            QVERIFY2(foundAt.contains(at), qPrintable(QStringLiteral("frame at %1 missed in %2").arg(at).arg(context)));
    }
}

QTEST_GUILESS_MAIN(TestFrameDecoder)
#include "tst_framedecoder.moc"
