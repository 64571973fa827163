// SPDX-License-Identifier: MIT

#include "numberstep.h"

#include <QTest>

// Registering Step as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Step)

class TestNumberStep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data();
    void steps();
};

// lastSent and stepped are -1 for none.
void TestNumberStep::steps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("lastSent");
    QTest::addColumn<int>("stepped");

    // When the text is a valid address, lastSent plays no part: 12 steps to 13 or 11 even though
    // 40 was sent last.
    QTest::newRow("12 up") << QStringLiteral("12") << Step::Up << 40 << 13;
    QTest::newRow("12 down") << QStringLiteral("12") << Step::Down << 40 << 11;
    QTest::newRow("126 up to 127, the last address") << QStringLiteral("126") << Step::Up << -1 << 127;
    QTest::newRow("127 up stays") << QStringLiteral("127") << Step::Up << -1 << -1;
    QTest::newRow("2 down to 1") << QStringLiteral("2") << Step::Down << -1 << 1;
    QTest::newRow("1 down stays") << QStringLiteral("1") << Step::Down << -1 << -1;
    QTest::newRow("full-width 12 up") << QStringLiteral("１２") << Step::Up << -1 << 13;
    QTest::newRow("blanks around 12 down") << QStringLiteral(" 12 ") << Step::Down << -1 << 11;
    // Empty text with Up starts from what was sent last, or from 1 when nothing was sent. After
    // 127, the top address, Up stays at 127 instead of wrapping. Down on empty text gives no
    // number.
    QTest::newRow("empty up, nothing sent") << QString() << Step::Up << -1 << 1;
    QTest::newRow("empty up after 41") << QString() << Step::Up << 41 << 42;
    QTest::newRow("empty up after 127 stays in range") << QString() << Step::Up << 127 << 127;
    QTest::newRow("empty down") << QString() << Step::Down << 41 << -1;
    // Text that is no address in 1..127, such as "1a", "0" or "128", is treated like empty text:
    // Up goes from the last sent number, and Down gives nothing.
    QTest::newRow("letters up after 41") << QStringLiteral("1a") << Step::Up << 41 << 42;
    QTest::newRow("0 up after 41, 0 is no address") << QStringLiteral("0") << Step::Up << 41 << 42;
    QTest::newRow("128 up after 41, 128 is no address") << QStringLiteral("128") << Step::Up << 41 << 42;
    QTest::newRow("128 down") << QStringLiteral("128") << Step::Down << 41 << -1;
}

void TestNumberStep::steps()
{
    QFETCH(QString, text);
    QFETCH(Step, step);
    QFETCH(int, lastSent);
    QFETCH(int, stepped);

    // A -1 in the table becomes std::nullopt. Other values are narrowed to quint8, so table values
    // must stay within 0..255.
    const std::optional<quint8> last = lastSent < 0 ? std::nullopt : std::optional<quint8>(quint8(lastSent));
    const std::optional<quint8> expected = stepped < 0 ? std::nullopt : std::optional<quint8>(quint8(stepped));
    // Comparing the optionals checks both whether a number was given and which one.
    QCOMPARE(steppedNumber(text, step, last), expected);
}

QTEST_GUILESS_MAIN(TestNumberStep)
#include "tst_numberstep.moc"
