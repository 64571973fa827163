// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "heldkey.h"
#include "messageboxanswerer.h"
#include "window.h"

// ↑ and ↓ in the number box of the real window.
class TestNumberArrows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrowsStepTheNumber_data();
    void arrowsStepTheNumber();
    void confirmNeverChangesTheNumber();
};

namespace {

const QString notYetSent =
    QStringLiteral("  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码.");

} // namespace

// Numbers sent first, then the box's text, then the keys: U for ↑, D for ↓,
// K for the keypad's ↑, C for Ctrl+↑; H and J for ↑ and ↓ held down for
// four repeats.
void TestNumberArrows::arrowsStepTheNumber_data()
{
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    QTest::newRow("12 up") << QList<int>{} << QStringLiteral("12") << QStringLiteral("U") << QStringLiteral("13");
    QTest::newRow("12 down twice") << QList<int>{} << QStringLiteral("12") << QStringLiteral("DD")
                                   << QStringLiteral("10");
    QTest::newRow("126 up, up: 127 is the last")
        << QList<int>{} << QStringLiteral("126") << QStringLiteral("UU") << QStringLiteral("127");
    QTest::newRow("2 down, down: 1 is the first")
        << QList<int>{} << QStringLiteral("2") << QStringLiteral("DD") << QStringLiteral("1");
    QTest::newRow("empty box up, nothing sent")
        << QList<int>{} << QString() << QStringLiteral("U") << QStringLiteral("1");
    QTest::newRow("empty box up after 40 and 41")
        << QList<int>{40, 41} << QString() << QStringLiteral("U") << QStringLiteral("42");
    QTest::newRow("last sent, not the highest")
        << QList<int>{41, 7} << QString() << QStringLiteral("U") << QStringLiteral("8");
    QTest::newRow("invalid box up after 41")
        << QList<int>{41} << QStringLiteral("1a") << QStringLiteral("U") << QStringLiteral("42");
    QTest::newRow("empty box down stays empty") << QList<int>{41} << QString() << QStringLiteral("D") << QString();
    QTest::newRow("keypad up") << QList<int>{} << QStringLiteral("12") << QStringLiteral("K") << QStringLiteral("13");
    QTest::newRow("Ctrl+up is not a step")
        << QList<int>{} << QStringLiteral("12") << QStringLiteral("C") << QStringLiteral("12");
    QTest::newRow("12 up held: each repeat steps")
        << QList<int>{} << QStringLiteral("12") << QStringLiteral("H") << QStringLiteral("17");
    QTest::newRow("12 down held: each repeat steps")
        << QList<int>{} << QStringLiteral("12") << QStringLiteral("J") << QStringLiteral("7");
}

// The number is left selected, so that typing replaces it, and a stepped
// number is answered on the result text like a typed one.
void TestNumberArrows::arrowsStepTheNumber()
{
    QFETCH(QList<int>, sent);
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QFETCH(QString, shown);

    Window window;
    MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);
    for (const int number : sent) {
        window.numberBox()->setText(QString::number(number));
        window.confirm();
    }
    window.numberBox()->setText(text);
    window.numberBox()->setFocus();
    window.numberBox()->deselect();
    const qsizetype boxesBefore = answerer.boxes.size();

    for (const QChar key : keys) {
        switch (key.unicode()) {
        case u'U': QTest::keyClick(window.numberBox(), Qt::Key_Up); break;
        case u'D': QTest::keyClick(window.numberBox(), Qt::Key_Down); break;
        case u'K': QTest::keyClick(window.numberBox(), Qt::Key_Up, Qt::KeypadModifier); break;
        case u'C': QTest::keyClick(window.numberBox(), Qt::Key_Up, Qt::ControlModifier); break;
        case u'H': holdKey(Qt::Key_Up, 4); break;
        case u'J': holdKey(Qt::Key_Down, 4); break;
        }
    }

    QCOMPARE(window.numberBox()->text(), shown);
    if (!keys.contains(u'C'))
        QCOMPARE(window.numberBox()->selectedText(), shown);
    QCOMPARE(answerer.boxes.size(), boxesBefore);
    if (shown != text) {
        QCOMPARE(window.result(), notYetSent);
        QCOMPARE(window.resultColour(), QColor(0x00, 0x00, 0xFF));
    }
    // Only Confirm sends.
    QByteArray frames;
    for (const int number : sent)
        frames += buildAddressFrame(static_cast<quint8>(number));
    QCOMPARE(window.com1.readAll(), frames);
}

// Resending the same number stays the obvious thing to do: Confirm sends what
// the box shows and leaves it there; only the keys step it.
void TestNumberArrows::confirmNeverChangesTheNumber()
{
    Window window;
    MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);
    window.type(QStringLiteral("12"));
    window.confirm();
    window.confirm();
    QCOMPARE(window.numberBox()->text(), QStringLiteral("12"));
    QTest::keyClick(window.numberBox(), Qt::Key_Up);
    window.confirm();

    QCOMPARE(window.numberBox()->text(), QStringLiteral("13"));
    QCOMPARE(window.com1.read(12), buildAddressFrame(12) + buildAddressFrame(12) + buildAddressFrame(13));
    QCOMPARE(window.sentList(), QStringLiteral(" 12 12 13"));
    QVERIFY(answerer.boxes.isEmpty());
}

QTEST_MAIN(TestNumberArrows)
#include "tst_numberarrows.moc"
