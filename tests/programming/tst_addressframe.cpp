// SPDX-License-Identifier: MIT

#include "addressframe.h"

#include <QTest>

class TestAddressFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frame_data();
    void frame();
    void onlyLowSevenBitsReachTheLoudspeaker();
};

void TestAddressFrame::frame_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("first address 1") << 1 << QByteArray::fromHex("7F81AA54");
    QTest::newRow("12") << 12 << QByteArray::fromHex("7F8CAA59");
    QTest::newRow("126, the prompt's last") << 126 << QByteArray::fromHex("7FFEAA2B");
    QTest::newRow("127, the real last") << 127 << QByteArray::fromHex("7FFFAA2A");
    QTest::newRow("0 before any entry") << 0 << QByteArray::fromHex("7F80AA55");
    QTest::newRow("128 wraps to 0") << 128 << QByteArray::fromHex("7F80AA55");
    // Numbers above 127 keep only their low seven bits: 200 is 128 + 72, so the second byte is
    // 0x80 + 72 = 0xC8 and the last is 0x55 xor 72 = 0x1D.
    QTest::newRow("200 wraps to 72") << 200 << QByteArray::fromHex("7FC8AA1D");
    QTest::newRow("255 wraps to 127") << 255 << QByteArray::fromHex("7FFFAA2A");
}

void TestAddressFrame::frame()
{
    QFETCH(int, number);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex so that a failure prints both frames byte by byte.
    QCOMPARE(buildAddressFrame(static_cast<quint8>(number)).toHex(' '), expected.toHex(' '));
}

void TestAddressFrame::onlyLowSevenBitsReachTheLoudspeaker()
{
    // Covers every quint8 value: n and n + 128 must give one frame, whose second byte is 0x80 + n
    // and fourth is 0x55 xor n, so 12 gives 0x8C and 0x59.
    for (int number = 0; number < 128; ++number) {
        const QByteArray low = buildAddressFrame(static_cast<quint8>(number));
        const QByteArray high = buildAddressFrame(static_cast<quint8>(number + 128));
        QCOMPARE(high, low);
        QCOMPARE(quint8(low[1]), quint8(0x80 + number));
        QCOMPARE(quint8(low[3]), quint8(0x55 ^ number));
    }
}

QTEST_GUILESS_MAIN(TestAddressFrame)
#include "tst_addressframe.moc"
