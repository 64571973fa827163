// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "framereport.h"

#include <QTest>

// Checks the one-line text that frameReport makes for each kind of decoded report, with frames
// built by buildAddressFrame rather than typed out.
class TestFrameReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void line_data();
    void line();
};

void TestFrameReport::line_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    // The kind goes through the table as an int and line() casts it back to Decoded::Kind.
    const int frame = int(Decoded::Kind::Frame);
    // 12 gives address byte 80|0C = 8C and check byte 55^0C = 59; the lamps show 8C bit by bit
    // from the high (flag) bit, so 10001100 reads ●○○○●●○○.
    QTest::newRow("12, the flag lamp first")
        << frame << buildAddressFrame(12) << QStringLiteral("7F 8C AA 59  address 12  ●○○○●●○○");
    QTest::newRow("1, lowest bit last") << frame << buildAddressFrame(1)
                                        << QStringLiteral("7F 81 AA 54  address 1  ●○○○○○○●");
    QTest::newRow("64, highest address bit second")
        << frame << buildAddressFrame(64) << QStringLiteral("7F C0 AA 15  address 64  ●●○○○○○○");
    QTest::newRow("127, all lit") << frame << buildAddressFrame(127)
                                  << QStringLiteral("7F FF AA 2A  address 127  ●●●●●●●●");
    // "01 02" is 5 characters, padded with 8 spaces to the 13 taken by four bytes and the
    // two-space gap, so the texts line up.
    QTest::newRow("noise, padded to a frame's width")
        << int(Decoded::Kind::Noise) << QByteArray::fromHex("0102") << QStringLiteral("01 02        invalid: noise");
    // Noise wider than a frame is not cut; only the two-space gap follows it.
    QTest::newRow("long noise") << int(Decoded::Kind::Noise) << QByteArray::fromHex("0102030405")
                                << QStringLiteral("01 02 03 04 05  invalid: noise");
    QTest::newRow("cut frame") << int(Decoded::Kind::CutFrame) << QByteArray::fromHex("7f8c")
                               << QStringLiteral("7F 8C        invalid: cut frame");
    // For 12 the check byte should be 55^0C = 59, so 58 is named wrong and 59 given.
    QTest::newRow("wrong check byte names the right one")
        << int(Decoded::Kind::WrongCheck) << QByteArray::fromHex("7f8caa58")
        << QStringLiteral("7F 8C AA 58  invalid: wrong check byte, 59 expected");
}

void TestFrameReport::line()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(frameReport(Decoded{Decoded::Kind(kind), bytes}), expected);
}

QTEST_GUILESS_MAIN(TestFrameReport)
#include "tst_framereport.moc"
