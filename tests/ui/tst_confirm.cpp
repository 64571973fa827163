// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "heldkey.h"
#include "messageboxanswerer.h"
#include "recordfile.h"
#include "window.h"

#include <QSignalSpy>

#include <algorithm>

// When the adapter is pulled, as the test sees it.
enum class Pulled { AsConfirmIsPressed, WhileIdle, JustBeforeConfirm };
Q_DECLARE_METATYPE(Pulled)

class TestConfirm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsTheTypedNumber_data();
    void sendsTheTypedNumber();
    void oneFramePerKeystroke_data();
    void oneFramePerKeystroke();
    void warnsOfRepeatsWithinTheBatchOnly();
    void batchEndsAfter127Sends();
    void closedPortSendsNothing();
    void rejectedNumberIsNotSent_data();
    void rejectedNumberIsNotSent();
    void stalledLineSetsNoNumber();
    void adapterPulled_data();
    void adapterPulled();
};

namespace {

const QString sentText = QStringLiteral("    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。");
const QString repeatedText = sentText + QStringLiteral("注意，此音箱号码可能与前面音箱有重复!!!!!");
const QString notYetSentText =
    QStringLiteral("  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码.");
const QString notOpenWarning = QStringLiteral("串口还未打开！！请先打开串口，再进行数据发送！");

const QColor blue(0x00, 0x00, 0xFF);
const QColor red(0xFF, 0x00, 0x00);

void openCom1(const Window &window)
{
    window.clickPort(Port::Com1);
    QVERIFY(window.portOpen());
}

void confirm(const Window &window)
{
    window.confirm();
}

// Exactly these bytes arrive, and nothing after them is there.
void verifyReceived(const Pty &line, const QByteArray &expected)
{
    QCOMPARE(line.read(int(expected.size())).toHex(' '), expected.toHex(' '));
    QCOMPARE(line.pending().toHex(' '), QByteArray());
}

// The window's own focus: a headless platform does not give it back to the
// window after a warning box, as a desktop does.
void verifyNumberBoxSelected(const Window &window)
{
    QCOMPARE(window.mainWindow.focusWidget(), window.numberBox());
    QCOMPARE(window.numberBox()->selectedText(), window.numberBox()->text());
    if (!window.numberBox()->text().isEmpty())
        QCOMPARE(window.numberBox()->selectionStart(), 0);
}

// One warning box says the number was not set, the result text says so in
// red, and nothing is listed.
void verifyNothingSet(const Window &window, const MessageBoxAnswerer &answerer)
{
    QCOMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("警告"),
                  QStringLiteral("数据发送失败！串口可能已断开，请检查连接并重新打开串口后再发送！"));
    QCOMPARE(window.result(), QStringLiteral("    数据发送失败，此音箱的号码没有被设置。"));
    QCOMPARE(window.resultColour(), red);
    QCOMPARE(window.sentList(), QString());
    QCOMPARE(window.mainWindow.sentBatch().count(), qsizetype(0));
}

int openMessageBoxes()
{
    int open = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        open += qobject_cast<const QMessageBox *>(widget) && widget->isVisible();
    return open;
}

} // namespace

void TestConfirm::sendsTheTypedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressEnter");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("list");

    QTest::newRow("12, clicked") << QStringLiteral("12") << false << QByteArray::fromHex("7F8CAA59")
                                 << QStringLiteral(" 12");
    QTest::newRow("1, Enter") << QStringLiteral("1") << true << QByteArray::fromHex("7F81AA54") << QStringLiteral(" 1");
    QTest::newRow("127, clicked") << QStringLiteral("127") << false << QByteArray::fromHex("7FFFAA2A")
                                  << QStringLiteral(" 127");
    QTest::newRow("full-width 126, Enter")
        << QStringLiteral("１２６") << true << QByteArray::fromHex("7FFEAA2B") << QStringLiteral(" 126");
}

void TestConfirm::sendsTheTypedNumber()
{
    QFETCH(QString, typed);
    QFETCH(bool, pressEnter);
    QFETCH(QByteArray, frame);
    QFETCH(QString, list);

    Window window;
    MessageBoxAnswerer answerer;
    openCom1(window);
    window.type(typed);
    if (pressEnter)
        QTest::keyClick(window.numberBox(), Qt::Key_Return);
    else
        confirm(window);

    verifyReceived(window.com1, frame);
    QCOMPARE(window.sentList(), list);
    QCOMPARE(window.result(), sentText);
    QCOMPARE(window.resultColour(), blue);
    QCOMPARE(window.mainWindow.sentBatch().count(), qsizetype(1));
    QVERIFY(answerer.boxes.isEmpty());
    verifyNumberBoxSelected(window);
}

// Each keystroke starts on the control and, held, repeats as long as it is
// held: about twenty repeats in the second and a half it took to send the
// same frame 22 times.
void TestConfirm::oneFramePerKeystroke_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("keystrokes");
    QTest::addColumn<int>("repeats");

    const int held = 21;
    const int none = int(Qt::NoModifier);
    const int keypad = int(Qt::KeypadModifier);
    QTest::newRow("Enter held in the number box") << CONTROL(numberBox) << int(Qt::Key_Return) << none << 1 << held;
    QTest::newRow("keypad Enter held in the number box")
        << CONTROL(numberBox) << int(Qt::Key_Enter) << keypad << 1 << held;
    QTest::newRow("Return held on Confirm") << CONTROL(confirmButton) << int(Qt::Key_Return) << none << 1 << held;
    QTest::newRow("Space held on Confirm") << CONTROL(confirmButton) << int(Qt::Key_Space) << none << 1 << held;
    QTest::newRow("Enter held, let go and held again")
        << CONTROL(numberBox) << int(Qt::Key_Return) << none << 2 << held;
    QTest::newRow("Enter pressed three times") << CONTROL(numberBox) << int(Qt::Key_Return) << none << 3 << 0;
    QTest::newRow("Return pressed three times on Confirm")
        << CONTROL(confirmButton) << int(Qt::Key_Return) << none << 3 << 0;
    QTest::newRow("Space pressed three times on Confirm")
        << CONTROL(confirmButton) << int(Qt::Key_Space) << none << 3 << 0;
}

void TestConfirm::oneFramePerKeystroke()
{
    QFETCH(Control, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, keystrokes);
    QFETCH(int, repeats);

    Window window;
    MessageBoxAnswerer answerer;
    openCom1(window);
    window.type(QStringLiteral("12"));
    for (int i = 0; i < keystrokes; ++i) {
        window.control(control)->setFocus();
        holdKey(Qt::Key(key), repeats, Qt::KeyboardModifiers(modifiers));
    }

    verifyReceived(window.com1, buildAddressFrame(12).repeated(keystrokes));
    QCOMPARE(window.mainWindow.sentBatch().count(), qsizetype(keystrokes));
    QVERIFY(answerer.boxes.isEmpty());
}

// One run of events: a repeat is red, Recount starts a new batch in which the
// same number is no repeat, and the normal text is blue again.
void TestConfirm::warnsOfRepeatsWithinTheBatchOnly()
{
    Window window;
    MessageBoxAnswerer answerer;
    openCom1(window);
    window.type(QStringLiteral("12"));

    confirm(window);
    QCOMPARE(window.resultColour(), blue);
    confirm(window);
    QCOMPARE(window.result(), repeatedText);
    QCOMPARE(window.resultColour(), red);
    QCOMPARE(window.sentList(), QStringLiteral(" 12 12"));

    window.recount();
    QCOMPARE(window.sentList(), QString());
    QCOMPARE(window.result(), repeatedText);

    confirm(window);
    QCOMPARE(window.result(), sentText);
    QCOMPARE(window.resultColour(), blue);
    QCOMPARE(window.sentList(), QStringLiteral(" 12"));

    const QByteArray frame = QByteArray::fromHex("7F8CAA59");
    verifyReceived(window.com1, frame + frame + frame);
    QVERIFY(answerer.boxes.isEmpty());
}

void TestConfirm::batchEndsAfter127Sends()
{
    Window window;
    MessageBoxAnswerer answerer;
    openCom1(window);

    QByteArray expected;
    for (int number = 1; number <= 127; ++number) {
        window.numberBox()->setText(QString::number(number));
        confirm(window);
        expected += buildAddressFrame(static_cast<quint8>(number));
        if (number == 126)
            QVERIFY(window.sentList().endsWith(QStringLiteral(" 125 126")));
    }
    QCOMPARE(window.sentList(), QString());
    QCOMPARE(window.mainWindow.sentBatch().count(), qsizetype(0));
    verifyReceived(window.com1, expected);

    // The first send of the new batch repeats an earlier number: no warning.
    window.numberBox()->setText(QStringLiteral("1"));
    confirm(window);
    QCOMPARE(window.sentList(), QStringLiteral(" 1"));
    QCOMPARE(window.resultColour(), blue);
    verifyReceived(window.com1, QByteArray::fromHex("7F81AA54"));
    QVERIFY(answerer.boxes.isEmpty());
}

void TestConfirm::closedPortSendsNothing()
{
    Window window;
    window.type(QStringLiteral("12"));
    MessageBoxAnswerer answerer;
    window.confirm();

    QCOMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("警告"), notOpenWarning);
    QCOMPARE(window.com1.readAll(), QByteArray());
    QCOMPARE(window.sentList(), QString());
    QCOMPARE(window.result(), notYetSentText);
    verifyNumberBoxSelected(window);
}

// What was sent before, if anything, and what the box then holds.
void TestConfirm::rejectedNumberIsNotSent_data()
{
    QTest::addColumn<QString>("sentBefore");
    QTest::addColumn<QString>("text");
    const QString five = QStringLiteral("5");
    QTest::newRow("nothing typed yet") << QString() << QString();
    QTest::newRow("emptied box") << five << QString();
    QTest::newRow("zero") << five << QStringLiteral("0");
    QTest::newRow("128") << five << QStringLiteral("128");
    QTest::newRow("200, would set 72") << five << QStringLiteral("200");
    QTest::newRow("letter after digit") << five << QStringLiteral("1a");
}

void TestConfirm::rejectedNumberIsNotSent()
{
    QFETCH(QString, sentBefore);
    QFETCH(QString, text);

    Window window;
    MessageBoxAnswerer answerer;
    openCom1(window);
    if (!sentBefore.isEmpty()) {
        window.type(sentBefore);
        confirm(window);
        verifyReceived(window.com1, buildAddressFrame(quint8(sentBefore.toInt())));
        window.numberBox()->setText(text);
    }
    const QString resultBefore = window.result();
    const QColor colourBefore = window.resultColour();
    answerer.boxes.clear();

    confirm(window);
    QCOMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("系统信息"),
                  QStringLiteral("你输入的数据是无效的音箱地址或无效数据,请重新输入!"));
    QCOMPARE(window.com1.readAll(), QByteArray());
    QCOMPARE(window.sentList(), sentBefore.isEmpty() ? QString() : u' ' + sentBefore);
    QCOMPARE(window.mainWindow.sentBatch().count(), qsizetype(sentBefore.isEmpty() ? 0 : 1));
    QCOMPARE(window.result(), resultBefore);
    QCOMPARE(window.resultColour(), colourBefore);
    verifyNumberBoxSelected(window);
}

// Nobody reads the line and it is full: the frame is not taken in time, the
// number is reported as not set and the port stays open. Once the line is
// read again that frame never arrives, and the next Confirm sends it.
void TestConfirm::stalledLineSetsNoNumber()
{
    Window window;
    MessageBoxAnswerer answerer;
    openCom1(window);
    window.type(QStringLiteral("12"));
    const char filler = '\x55';
    QVERIFY(window.com1.stall(filler) > 0);

    confirm(window);
    verifyNothingSet(window, answerer);
    QVERIFY(window.portOpen());
    QCOMPARE(window.portButton(Port::Com1)->text(), QStringLiteral("关闭COM1"));
    verifyNumberBoxSelected(window);

    const QByteArray notFiller = window.com1.drain().removeIf([filler](char c) { return c == filler; });
    QCOMPARE(notFiller.toHex(' '), QByteArray());

    confirm(window);
    verifyReceived(window.com1, QByteArray::fromHex("7F8CAA59"));
    QCOMPARE(window.sentList(), QStringLiteral(" 12"));
    QCOMPARE(window.result(), sentText);
    QCOMPARE(answerer.boxes.size(), 1);
}

// When the adapter is pulled: as Confirm is pressed, so that the write
// finds the loss; while nothing happens, and Confirm is pressed later; or
// just before Confirm, which then finds the port closed while the loss is
// still on its way to the window. Each box waits for the one before it, the
// loss is told once, and nothing is listed; only a number that was put on
// the line is in the record, marked as failed.
void TestConfirm::adapterPulled_data()
{
    QTest::addColumn<Pulled>("pulled");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QColor>("resultColour");
    QTest::addColumn<QList<SendOutcome>>("recorded");

    const QString lost = QStringLiteral("串口已断开！请检查连接后重新打开串口。");
    QTest::newRow("as Confirm is pressed")
        << Pulled::AsConfirmIsPressed
        << QStringList{QStringLiteral("数据发送失败！串口可能已断开，请检查连接并重新打开串口后再发送！")}
        << QStringLiteral("    数据发送失败，此音箱的号码没有被设置。") << red
        << QList<SendOutcome>{SendOutcome::PortLost};
    QTest::newRow("while idle") << Pulled::WhileIdle << QStringList{lost, notOpenWarning} << notYetSentText << blue
                                << QList<SendOutcome>{};
    QTest::newRow("just before Confirm") << Pulled::JustBeforeConfirm << QStringList{notOpenWarning, lost}
                                         << notYetSentText << blue << QList<SendOutcome>{};
}

void TestConfirm::adapterPulled()
{
    QFETCH(Pulled, pulled);
    QFETCH(QStringList, warnings);
    QFETCH(QString, result);
    QFETCH(QColor, resultColour);
    QFETCH(QList<SendOutcome>, recorded);

    Window window;
    openCom1(window);
    window.type(QStringLiteral("7"));
    int mostOpen = 0;
    MessageBoxAnswerer answerer([&mostOpen](QMessageBox *) { mostOpen = std::max(mostOpen, openMessageBoxes()); });
    QSignalSpy lost(&window.mainWindow.serialLine(), &SerialLine::lost);

    window.com1.closeMaster();
    switch (pulled) {
    case Pulled::AsConfirmIsPressed: break;
    case Pulled::WhileIdle:
        QTRY_COMPARE(answerer.boxes.size(), 1);
        window.verifyPortsClosed();
        break;
    case Pulled::JustBeforeConfirm: QVERIFY(lost.wait()); break;
    }
    window.controls.confirmButton->click();

    QTRY_COMPARE(answerer.boxes.size(), warnings.size());
    QTest::qWait(100);
    QStringList shown;
    for (const MessageBoxAnswerer::Box &box : answerer.boxes) {
        QCOMPARE(box.title, QStringLiteral("警告"));
        shown.append(box.text);
    }
    QCOMPARE(shown, warnings);
    QCOMPARE(mostOpen, 1);
    window.verifyPortsClosed();
    verifyNumberBoxSelected(window);
    QCOMPARE(window.result(), result);
    QCOMPARE(window.resultColour(), resultColour);
    QCOMPARE(window.sentList(), QString());
    QCOMPARE(window.mainWindow.sentBatch().count(), qsizetype(0));

    QList<SendOutcome> outcomes;
    const RecordFile::Contents record = RecordFile::read(window.recordFile());
    for (const RecordEntry &entry : record.entries) {
        QCOMPARE(entry.number, quint8(7));
        outcomes.append(entry.outcome);
    }
    QCOMPARE(outcomes, recorded);
}

QTEST_MAIN(TestConfirm)
#include "tst_confirm.moc"
