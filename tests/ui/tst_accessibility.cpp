// SPDX-License-Identifier: MIT

#include "messageboxanswerer.h"
#include "window.h"

#include <QAbstractButton>
#include <QAccessible>

// Names and descriptions are read through Qt's accessibility interfaces on
// any platform. Announcements reach assistive technology only while Qt's
// bridge to it is active, which the headless platform never is; CTest runs
// this test a second time on an X server with the AT-SPI bus, where they are
// checked too (SPEAKER_ACCESSIBILITY_BRIDGE set).
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyControlIsNamedAndDescribed();
    void namesSayWhatControlsAreFor_data();
    void namesSayWhatControlsAreFor();
    void changesAreAnnounced_data();
    void changesAreAnnounced();
};

// What assistive technology should hear a control is called now.
struct Announcement {
    // Used to look up the widget, through window.control(), whose accessible name is checked after
    // the step.
    Control control;
    // The whole accessible name expected once the step is done; it is compared on the control's
    // interface and, when a bridge is active, against the matching "control=name" entry that
    // recordAnnouncement appends.
    QString name;
};
using Announcements = QList<Announcement>;
// Lets a list of announcements be a column of QTest data in changesAreAnnounced_data.
Q_DECLARE_METATYPE(Announcements)

namespace {

// Name changes of the window's controls as assistive technology hears of
// them: "control=name", the control by its name in the form.
QStringList announced;
// Only events of widgets inside this form are recorded. While it is null, as it is outside the
// checked part of changesAreAnnounced, every event is ignored.
const QWidget *watchedForm = nullptr;
// The handler that was in place before initTestCase; cleanupTestCase puts it back.
QAccessible::UpdateHandler previousHandler = nullptr;

// The name is read from the event's interface when the event arrives, so "announced" holds the
// names in the order assistive technology would hear them.
void recordAnnouncement(QAccessibleEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(event->object());
    // The event's object may be something other than a widget, and then the cast gives null; such
    // events, and those of other kinds, are dropped.
    if (event->type() != QAccessible::NameChanged || !watchedForm || !widget || !watchedForm->isAncestorOf(widget))
        return;
    announced.append(widget->objectName() + u'=' + event->accessibleInterface()->text(QAccessible::Name));
}

QAccessibleInterface *accessible(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control);
}

// Steps of the installer: click COM1, Confirm or Recount, or type digits.
void perform(const Window &window, const QString &step)
{
    // Any step other than the three keywords is typed into the number box, so "12" and "1" in the
    // data are digits typed, not commands.
    if (step == QLatin1String("COM1"))
        window.clickPort(Port::Com1);
    else if (step == QLatin1String("confirm"))
        window.confirm();
    else if (step == QLatin1String("recount"))
        window.recount();
    else
        window.type(step);
}

// Every control an installer meets: the labels, buttons and the number box.
QList<QWidget *> controlsOf(const MainWindow &window)
{
    // findChildren searches all descendants, so controls inside nested containers are included.
    // The list is grouped by kind, not by position on screen.
    QList<QWidget *> controls;
    for (QLabel *label : window.findChildren<QLabel *>())
        controls.append(label);
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        controls.append(button);
    for (QLineEdit *box : window.findChildren<QLineEdit *>())
        controls.append(box);
    return controls;
}

} // namespace

void TestAccessibility::initTestCase()
{
    // Installed once, before any Window is built, so every update of every test passes through
    // recordAnnouncement.
    previousHandler = QAccessible::installUpdateHandler(recordAnnouncement);
    // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it polls, giving the bridge up to ten
    // seconds to connect to the AT-SPI bus.
    if (qEnvironmentVariableIsSet("SPEAKER_ACCESSIBILITY_BRIDGE"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
}

void TestAccessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(previousHandler);
}

// A label is also read out with its text, which a name of its own would hide;
// only the instructions' heading is named without its stars. A button is
// named by its caption, without the blanks that space it out on screen.
void TestAccessibility::everyControlIsNamedAndDescribed()
{
    Window window;
    const QList<QWidget *> controls = controlsOf(window.mainWindow);
    // The count pins the set of controls: a control added to or removed from the form fails here
    // until this test is changed.
    QCOMPARE(controls.size(), 14);
    for (QWidget *control : controls) {
        const QAccessibleInterface *iface = accessible(control);
        QVERIFY2(iface, qPrintable(control->objectName()));
        const QString name = iface->text(QAccessible::Name);
        // Every control must have both a non-empty name and a non-empty description.
        QVERIFY2(!name.isEmpty() && !iface->text(QAccessible::Description).isEmpty(),
                 qPrintable(control->objectName()));
        const auto *label = qobject_cast<QLabel *>(control);
        // A label's trimmed text must appear somewhere in its name. For example, the result text
        // is matched without its leading blanks.
        if (label && label != window.controls.instructionsHeading)
            QVERIFY2(name.contains(label->text().trimmed()),
                     qPrintable(control->objectName() + QStringLiteral(": ") + name));
        if (const auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(name, QString(button->text()).remove(u' '));
    }
}

void TestAccessibility::namesSayWhatControlsAreFor_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("number box, with its keys") << CONTROL(numberBox) << QStringLiteral("音箱号码")
                                               << QStringLiteral("输入1到127之间的号码，按↑键加1，按↓键减1");
    QTest::newRow("COM1, by its caption") << CONTROL(com1Button) << ClosedPort::buttonText(Port::Com1)
                                          << QStringLiteral("打开或关闭串口COM1，打开后才能发送号码");
    QTest::newRow("COM2, by its caption") << CONTROL(com2Button) << ClosedPort::buttonText(Port::Com2)
                                          << QStringLiteral("打开或关闭串口COM2，打开后才能发送号码");
    QTest::newRow("Confirm, without the blanks")
        << CONTROL(confirmButton) << QStringLiteral("确认设置") << QStringLiteral("把输入的号码发送给音箱");
    QTest::newRow("Recount, without the blanks")
        << CONTROL(recountButton) << QStringLiteral("重新计数") << QStringLiteral("清空已设置的号码，开始新的一批");
    // The expected closed-port texts are built from ClosedPort, so these rows follow whatever the
    // window shows for a port that is not open.
    QTest::newRow("port status text") << CONTROL(portStatus) << QStringLiteral("串口状态：") + ClosedPort::status()
                                      << QStringLiteral("显示串口是否已经打开，打开的是哪一个");
    QTest::newRow("result text, leading blanks left out")
        << CONTROL(resultText)
        << QStringLiteral(
               "操作结果：新的数据还没有发送,此音箱的号码还没有重新设置,请按\"确认设置\"按钮来设置此音箱的号码.")
        << QStringLiteral("显示号码是否已经发送，以及是否与本批前面的号码重复");
    QTest::newRow("empty sent list, how to reach its menu")
        << CONTROL(sentList) << QStringLiteral("已设置的号码：")
        << QStringLiteral(
               "本批已经发送的号码，按发送的先后排列。右键单击，或用Tab键移到这里后按菜单键或Shift+F10，"
               "打开菜单：复制号码、导出记录、恢复上次批次、打开记录文件夹、打开工程计划、导出交接表、打印交接表");
    QTest::newRow("prompt, by its text") << CONTROL(numberPrompt) << QStringLiteral("请输入号码（1－126）：")
                                         << QStringLiteral("在右边的框里输入要设置的音箱号码");
    QTest::newRow("instructions heading, without stars")
        << CONTROL(instructionsHeading) << QStringLiteral("操作说明") << QStringLiteral("下面是设置音箱号码的步骤");
}

void TestAccessibility::namesSayWhatControlsAreFor()
{
    QFETCH(Control, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    Window window;
    // A fresh Window for each row, so each name and description is the one shown at start, before
    // any step is taken.
    const QAccessibleInterface *iface = accessible(window.control(control));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

// Steps before, then the step whose announcements are checked, in order.
void TestAccessibility::changesAreAnnounced_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<Announcements>("expected");

    // The result text's name after a successful send, without the blanks that lead the text on
    // screen.
    const QString sent = QStringLiteral("操作结果：新的数据已经发送发送，请检查音箱号码是否已被正确的设置。");
    const QStringList open{QStringLiteral("COM1")};
    // Leaves 12 sent once on an open COM1, which is the starting point for the repeat and Recount
    // rows.
    const QStringList sentTwelve{QStringLiteral("COM1"), QStringLiteral("12"), QStringLiteral("confirm")};

    // Opening the port renames both the button and the status text, and the order of the two is
    // part of what is expected.
    QTest::newRow("port opened") << QStringList() << QStringLiteral("COM1")
                                 << Announcements{{CONTROL(com1Button), QStringLiteral("关闭COM1")},
                                                  {CONTROL(portStatus),
                                                   QStringLiteral("串口状态：串行口:COM1,4800,N,8,1 准备就绪")}};
    QTest::newRow("port closed") << open << QStringLiteral("COM1")
                                 << Announcements{
                                        {CONTROL(com1Button), ClosedPort::buttonText(Port::Com1)},
                                        {CONTROL(portStatus), QStringLiteral("串口状态：") + ClosedPort::status()}};
    QTest::newRow("number typed")
        << open << QStringLiteral("1")
        << Announcements{
               {CONTROL(resultText),
                QStringLiteral(
                    "操作结果：新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码.")}};
    QTest::newRow("number sent") << QStringList{QStringLiteral("COM1"), QStringLiteral("12")}
                                 << QStringLiteral("confirm")
                                 << Announcements{{CONTROL(sentList), QStringLiteral("已设置的号码：12")},
                                                  {CONTROL(resultText), sent}};
    // The list shows both sends, separated by a blank, and the result text gains the repeat
    // warning.
    QTest::newRow("repeat sent") << sentTwelve << QStringLiteral("confirm")
                                 << Announcements{{CONTROL(sentList), QStringLiteral("已设置的号码：12 12")},
                                                  {CONTROL(resultText),
                                                   sent + QStringLiteral("注意，此音箱号码可能与前面音箱有重复!!!!!")}};
    // Recount empties the list, but the result text keeps its name, so only the list's new name is
    // expected.
    QTest::newRow("recount") << sentTwelve << QStringLiteral("recount")
                             << Announcements{{CONTROL(sentList), QStringLiteral("已设置的号码：")}};
    // Recount on a fresh window changes no name, so nothing may be recorded.
    QTest::newRow("nothing new, nothing said") << QStringList() << QStringLiteral("recount") << Announcements();
}

void TestAccessibility::changesAreAnnounced()
{
    QFETCH(QStringList, before);
    QFETCH(QString, step);
    QFETCH(Announcements, expected);

    Window window;
    // Set only after the Window is built, so its construction records nothing. Events from the
    // steps before are recorded, but they are cleared just before the checked step.
    watchedForm = &window.mainWindow;
    // Any message box a step opens is collected in answerer.boxes, which must stay empty.
    MessageBoxAnswerer answerer;
    for (const QString &earlier : before)
        perform(window, earlier);
    announced.clear();
    perform(window, step);
    // Reset before the window is destroyed at the end of scope, so its teardown adds nothing.
    watchedForm = nullptr;

    QStringList heard;
    // The names are checked on the interfaces on every platform. "heard" rebuilds the entries in
    // recordAnnouncement's "control=name" form, in the order of the data.
    for (const Announcement &change : expected) {
        QWidget *control = window.control(change.control);
        QCOMPARE(accessible(control)->text(QAccessible::Name), change.name);
        heard.append(control->objectName() + u'=' + change.name);
    }
    QVERIFY(answerer.boxes.isEmpty());
    // The skip comes after the name checks, so a headless run still verifies the names themselves.
    if (!QAccessible::isActive())
        QSKIP("No accessibility bridge here: the new names are checked, not their announcement");
    QCOMPARE(announced, heard);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
