// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "messageboxanswerer.h"
#include "window.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>

// Checks what typing and pasting into the number box show, and which of them raise the
// invalid-number warning.
class TestNumberBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void warningComesBeforeTheResultLine();
    void pastedTextIsTrimmedAndTakenWhole_data();
    void pastedTextIsTrimmedAndTakenWhole();
};

namespace {

// The three ways text is pasted: Ctrl+V, the context menu's Paste, and a drop.
enum class Pasting { Keys, Menu, Drop };

void pasteInto(QLineEdit *box, const QString &text, Pasting how)
{
    // Each route takes the text from the clipboard, except the drop, which carries its own copy in
    // `QMimeData`.
    QGuiApplication::clipboard()->setText(text);
    switch (how) {
    case Pasting::Keys: QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); return;
    case Pasting::Menu: {
        const QPoint at = box->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &click);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
            // The Paste entry is found by its text with the accelerator "&" removed, so it must
            // start with "Paste".
            return QString(action->text()).remove(u'&').startsWith(QStringLiteral("Paste"));
        });
        QVERIFY(paste != actions.cend());
        (*paste)->trigger();
        // The popup is closed after `trigger`, so it does not stay open into the next test row.
        menu->close();
        return;
    }
    case Pasting::Drop: {
        QMimeData data;
        data.setText(text);
        // Two pixels from the right edge, so the drop lands after any text already in the box
        // rather than replacing it.
        const QPoint at(box->width() - 2, box->height() / 2);
        // Dragged out of another program, to be moved there (Shift).
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        // With Shift held, the drop proposes a move.
        QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QApplication::sendEvent(box, &drop);
        // Copied, so that the other program keeps the text the box may refuse.
        QVERIFY(drop.isAccepted());
        // The box accepts the drop but turns it into a copy.
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        return;
    }
    }
}

} // namespace

// Registers `Pasting` with the meta-type system, so it can be a `QTest` data column.
Q_DECLARE_METATYPE(Pasting)

// Keys typed into the empty box; Backspace is written as \b.
void TestNumberBox::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("warnings");

    QTest::newRow("12 twice through 1") << QStringLiteral("12") << QStringLiteral("12") << 0;
    // These rows show that full-width digits and 127 are accepted, and that a fourth digit is
    // refused silently with no warning.
    QTest::newRow("127 accepted") << QStringLiteral("127") << QStringLiteral("127") << 0;
    QTest::newRow("full-width 12") << QStringLiteral("１２") << QStringLiteral("１２") << 0;
    QTest::newRow("0 warned") << QStringLiteral("0") << QStringLiteral("0") << 1;
    QTest::newRow("128 warned on the last key") << QStringLiteral("128") << QStringLiteral("128") << 1;
    QTest::newRow("letter after 1 warned") << QStringLiteral("1a") << QStringLiteral("1a") << 1;
    // Deleting the only digit leaves the box empty and warns once.
    QTest::newRow("deleting the last digit warned") << QStringLiteral("5\b") << QString() << 1;
    QTest::newRow("fourth digit is refused by the box") << QStringLiteral("1234") << QStringLiteral("123") << 0;
    QTest::newRow("a typed blank is kept, unlike a pasted one") << QStringLiteral("4 ") << QStringLiteral("4 ") << 0;
}

void TestNumberBox::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, warnings);

    Window window;
    MessageBoxAnswerer answerer;
    // "5\b" splits to ["5", ""]: "5" is typed, then Backspace, then nothing.
    const QStringList parts = keys.split(u'\b');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            QTest::keyClick(window.numberBox(), Qt::Key_Backspace);
        window.type(parts[i]);
    }

    QCOMPARE(window.numberBox()->text(), shown);
    QCOMPARE(answerer.boxes.size(), warnings);
    for (const MessageBoxAnswerer::Box &box : answerer.boxes)
        verifyWarning(box, QStringLiteral("系统信息"),
                      QStringLiteral("你输入的数据是无效的音箱地址或无效数据,请重新输入!"));
    // After any typing, the result shows the not-yet-sent text in blue.
    QCOMPARE(window.result(),
             QStringLiteral("  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码."));
    QCOMPARE(window.resultColour(), QColor(0x00, 0x00, 0xFF));
}

// The box comes while the result text still shows what it showed before,
// already blue but not yet answered; after OK the whole text is selected.
void TestNumberBox::warningComesBeforeTheResultLine()
{
    Window window;
    window.clickPort(Port::Com1);
    window.type(QStringLiteral("12"));
    window.confirm();
    // Confirming the same number twice makes the result show the red repeat warning.
    window.confirm();
    const QString repeated = QStringLiteral(
        "    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。注意，此音箱号码可能与前面音箱有重复!!!!!");
    QCOMPARE(window.result(), repeated);
    QCOMPARE(window.resultColour(), QColor(0xFF, 0x00, 0x00));

    QString textDuringBox;
    QColor colourDuringBox;
    // Runs while the warning box is open, recording what the result shows at that moment.
    MessageBoxAnswerer answerer([&](QMessageBox *) {
        textDuringBox = window.result();
        colourDuringBox = window.resultColour();
    });
    window.type(QStringLiteral("a"));

    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(textDuringBox, repeated);
    QCOMPARE(colourDuringBox, QColor(0x00, 0x00, 0xFF));
    QCOMPARE(window.result(),
             QStringLiteral("  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码."));
    // After OK, the offending "a" is left selected, so typing replaces it.
    QCOMPARE(window.numberBox()->selectedText(), QStringLiteral("a"));
}

// The box holds "before", all of it selected as after a send (a drop goes
// in beside it instead); the clipboard or the drag brings "text".
void TestNumberBox::pastedTextIsTrimmedAndTakenWhole_data()
{
    QTest::addColumn<Pasting>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("warnings");

    QTest::newRow("blanks around, Ctrl+V")
        << Pasting::Keys << QStringLiteral("7") << QStringLiteral("  45") << QStringLiteral("45") << 0;
    // A four-digit paste is refused whole: the selected "7" stays and one warning follows. A paste
    // of only blanks changes nothing and warns nothing.
    QTest::newRow("four digits, Ctrl+V") << Pasting::Keys << QStringLiteral("7") << QStringLiteral("1000")
                                         << QStringLiteral("7") << 1;
    QTest::newRow("only blanks, Ctrl+V") << Pasting::Keys << QStringLiteral("7") << QStringLiteral(" \t ")
                                         << QStringLiteral("7") << 0;
    QTest::newRow("two digits, Ctrl+V") << Pasting::Keys << QStringLiteral("7") << QStringLiteral("12")
                                        << QStringLiteral("12") << 0;
    QTest::newRow("a tab and a newline around, the menu")
        << Pasting::Menu << QString() << QStringLiteral("\t45\n") << QStringLiteral("45") << 0;
    QTest::newRow("four digits, the menu")
        << Pasting::Menu << QStringLiteral("7") << QStringLiteral("1000") << QStringLiteral("7") << 1;
    QTest::newRow("blanks around, dropped")
        << Pasting::Drop << QString() << QStringLiteral(" 45 ") << QStringLiteral("45") << 0;
    // Dropped after the 7, "100" would make "7100", so the drop is refused and the box keeps "7".
    QTest::newRow("dropped beside a digit, too long")
        << Pasting::Drop << QStringLiteral("7") << QStringLiteral("100") << QStringLiteral("7") << 1;
}

void TestNumberBox::pastedTextIsTrimmedAndTakenWhole()
{
    QFETCH(Pasting, how);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, warnings);

    Window window;
    window.clickPort(Port::Com1);
    window.type(before);
    window.numberBox()->selectAll();
    MessageBoxAnswerer answerer;
    // The text is checked twice: right after the paste, when the refused text is already gone, and
    // again after events run and the warning has come.
    pasteInto(window.numberBox(), text, how);
    // The warning comes once the box has taken the paste back.
    QCOMPARE(window.numberBox()->text(), shown);
    QCoreApplication::processEvents();

    QCOMPARE(window.numberBox()->text(), shown);
    // Refused, it stays selected, so that the next paste replaces it.
    if (shown == before)
        QCOMPARE(window.numberBox()->selectedText(), before);
    QCOMPARE(answerer.boxes.size(), warnings);
    for (const MessageBoxAnswerer::Box &box : answerer.boxes)
        verifyWarning(box, QStringLiteral("系统信息"),
                      QStringLiteral("你输入的数据是无效的音箱地址或无效数据,请重新输入!"));
    window.confirm();
    // Confirming then sends the frame of the number shown, such as 45 or the kept 7.
    QCOMPARE(window.com1.read(4), buildAddressFrame(quint8(shown.toInt())));
}

QTEST_MAIN(TestNumberBox)
#include "tst_numberbox.moc"
