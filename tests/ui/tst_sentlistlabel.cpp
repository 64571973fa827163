// SPDX-License-Identifier: MIT

#include "messageboxanswerer.h"
#include "window.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>

// The sent list in its fixed label: what does not fit is clipped, the tooltip
// then has every number, and the context menu copies them.
class TestSentListLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tooltipHasTheWholeBatchWhenClipped_data();
    void tooltipHasTheWholeBatchWhenClipped();
    void contextMenuCopiesTheNumbers_data();
    void contextMenuCopiesTheNumbers();
    void menuOpensFromTheKeyboard_data();
    void menuOpensFromTheKeyboard();
};

namespace {

QLabel *sentList(const Window &window)
{
    return window.controls.sentList;
}

// Confirms each number on COM1, which is open.
void send(const Window &window, const QList<int> &numbers)
{
    for (const int number : numbers) {
        window.numberBox()->setText(QString::number(number));
        window.confirm();
    }
}

QList<int> oneTo(int last)
{
    QList<int> numbers;
    for (int number = 1; number <= last; ++number)
        numbers.append(number);
    return numbers;
}

// Measured as the label draws: wrapped at its width, from its top.
bool clipped(const QLabel &label)
{
    const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, label.width(), 100000),
                                                          int(label.alignment()) | Qt::TextWordWrap, label.text());
    return needed.height() > label.height();
}

// Opens the label's context menu as a right-click does; notes what it
// offers and picks its first entry, then closes it.
void pickFromContextMenu(QLabel &label, QStringList &offered, bool &enabled)
{
    const QPoint at = label.rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, label.mapToGlobal(at));
    QApplication::sendEvent(&label, &rightClick);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        if (action->isVisible() && !action->isSeparator())
            offered.append(action->text());
    }
    enabled = !actions.isEmpty() && actions.first()->isEnabled();
    if (!actions.isEmpty())
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions.first()).center());
    if (menu->isVisible())
        menu->close();
}

} // namespace

void TestSentListLabel::tooltipHasTheWholeBatchWhenClipped_data()
{
    QTest::addColumn<int>("sends");
    QTest::addColumn<bool>("recountAfter");
    QTest::addColumn<bool>("tooltip");

    QTest::newRow("a few numbers fit") << 5 << false << false;
    QTest::newRow("a full batch does not") << 126 << false << true;
    QTest::newRow("recount empties it") << 126 << true << false;
}

void TestSentListLabel::tooltipHasTheWholeBatchWhenClipped()
{
    QFETCH(int, sends);
    QFETCH(bool, recountAfter);
    QFETCH(bool, tooltip);

    Window window;
    MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);
    QLabel *label = sentList(window);
    const QRect place = label->geometry();
    send(window, oneTo(sends));
    if (recountAfter)
        window.recount();

    QCOMPARE(label->geometry(), place);
    QVERIFY(label->wordWrap());
    QCOMPARE(clipped(*label), tooltip);
    if (!tooltip) {
        QCOMPARE(label->toolTip(), QString());
        return;
    }
    const QStringList lines = label->toolTip().split(u'\n');
    QCOMPARE(lines.size(), (sends + 9) / 10);
    QCOMPARE(lines.first(), QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
    QStringList all = label->toolTip().split(QRegularExpression(QStringLiteral("\\s+")));
    QStringList expected;
    for (const int number : oneTo(sends))
        expected.append(QString::number(number));
    QCOMPARE(all, expected);
    QVERIFY(answerer.boxes.isEmpty());
}

void TestSentListLabel::contextMenuCopiesTheNumbers_data()
{
    QTest::addColumn<QList<int>>("sends");
    QTest::addColumn<bool>("recountAfter");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("entries");

    const QStringList withBatch = {QStringLiteral("复制号码"),       QStringLiteral("导出记录…"),
                                   QStringLiteral("打开记录文件夹"), QStringLiteral("打开工程计划…"),
                                   QStringLiteral("导出交接表…"),    QStringLiteral("打印交接表…")};
    QTest::newRow("three numbers, one blank between")
        << QList<int>{12, 5, 127} << false << true << QStringLiteral("12 5 127") << withBatch;
    QTest::newRow("a repeat is copied too") << QList<int>{7, 7} << false << true << QStringLiteral("7 7") << withBatch;
    // The recounted batch is the record's last, and may come back.
    QTest::newRow("empty list copies nothing")
        << QList<int>{3} << true << false << QStringLiteral("before")
        << QStringList{QStringLiteral("复制号码"),      QStringLiteral("导出记录…"),
                       QStringLiteral("恢复上次批次"),  QStringLiteral("打开记录文件夹"),
                       QStringLiteral("打开工程计划…"), QStringLiteral("导出交接表…"),
                       QStringLiteral("打印交接表…")};
}

void TestSentListLabel::contextMenuCopiesTheNumbers()
{
    QFETCH(QList<int>, sends);
    QFETCH(bool, recountAfter);
    QFETCH(bool, enabled);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, entries);

    Window window;
    MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);
    send(window, sends);
    if (recountAfter)
        window.recount();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QStringList offered;
    bool copyEnabled = false;
    pickFromContextMenu(*sentList(window), offered, copyEnabled);

    // The batch offered is named after it (tst_record checks the name).
    for (QString &entry : offered)
        entry = entry.section(u'：', 0, 0);
    QCOMPARE(offered, entries);
    QCOMPARE(copyEnabled, enabled);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QVERIFY(answerer.boxes.isEmpty());
}

void TestSentListLabel::menuOpensFromTheKeyboard_data()
{
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("menu key") << false;
    QTest::newRow("Shift+F10") << true;
}

// Reached with Tab after the controls it follows, the list opens its menu,
// and Enter copies the numbers; the focus then stays on the list.
void TestSentListLabel::menuOpensFromTheKeyboard()
{
    QFETCH(bool, shiftF10);

    Window window;
    MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);
    send(window, {12, 5});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    window.controls.recountButton->setFocus();
    QTest::keyClick(window.controls.recountButton, Qt::Key_Tab);
    QLabel *list = sentList(window);
    QCOMPARE(QApplication::focusWidget(), list);

    if (shiftF10) {
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // What the platform makes of the menu key.
        const QPoint at = list->rect().center();
        QContextMenuEvent key(QContextMenuEvent::Keyboard, at, list->mapToGlobal(at));
        QApplication::sendEvent(list, &key);
    }
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList offered;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            offered.append(action->text());
    }
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);

    QCOMPARE(offered, (QStringList{QStringLiteral("复制号码"), QStringLiteral("导出记录…"),
                                   QStringLiteral("打开记录文件夹"), QStringLiteral("打开工程计划…"),
                                   QStringLiteral("导出交接表…"), QStringLiteral("打印交接表…")}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12 5"));
    // The window's own focus: a headless platform does not give it back to
    // the window after a menu, as a desktop does.
    QCOMPARE(window.mainWindow.focusWidget(), list);
    QVERIFY(answerer.boxes.isEmpty());
}

QTEST_MAIN(TestSentListLabel)
#include "tst_sentlistlabel.moc"
