// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "blockedfile.h"
#include "inputdialoganswerer.h"
#include "messageboxanswerer.h"
#include "systemdevice.h"
#include "window.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QHelpEvent>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>

#include <functional>

#include <unistd.h>

// The menu on a port button that chooses the device it opens, through the
// real window, with the present ports injected and pseudo-terminals as the
// adapters.
class TestPortMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnRightClickAndKeys_data();
    void opensOnRightClickAndKeys();
    void openPortsMenuOnlyExplains_data();
    void openPortsMenuOnlyExplains();
    void deviceInUseThatIsNotPresentComesFirst_data();
    void deviceInUseThatIsNotPresentComesFirst();
    void choiceIsUsedAndKeptForTheNextRun();
    void otherDeviceByPath();
    void otherButtonsDeviceIsRefused_data();
    void otherButtonsDeviceIsRefused();
    void defaultForgetsTheChoice();
    void choiceThatCannotBeSavedHoldsForThisRun_data();
    void choiceThatCannotBeSavedHoldsForThisRun();
    void settingsFileThatCannotBeReadIsWrittenOver();
    void deviceNameLongerThanAPathIsDamage_data();
    void deviceNameLongerThanAPathIsDamage();
    void toolTipNamesTheDeviceBehind();
    void adapterPluggedInAfterStartIsFound();
    void eachActionScansThePortsOnce();
    void longNamesFitTheScreen();
};

namespace {

// The three ways an installer opens a button's menu: mouse, menu key, and Shift+F10.
enum class Opening { RightClick, MenuKey, ShiftF10 };
// The four ways COM2 can be handed the device that COM1 already uses.
enum class OtherName { SameMenuEntry, MenuEntryThroughALink, DialogLink, DialogNameBelowDev };

// The menu on screen, if it is the window's.
QMenu *portMenu(const Window &window)
{
    // The parent check skips popups that do not belong to this window, such as a leftover tooltip
    // or menu.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && menu->parent() == &window.mainWindow ? menu : nullptr;
}

// Returns null when no menu appears, for example on a disabled button, which the tests use to show
// that the menu is blocked.
QMenu *openMenu(const Window &window, Port port, Opening how = Opening::RightClick)
{
    ColourButton *button = window.portButton(port);
    const QPoint at = button->rect().center();
    switch (how) {
    case Opening::RightClick: {
        // A Mouse-reason event carries both the local and the global point, as a real right click
        // would.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &click);
        break;
    }
    case Opening::MenuKey: {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &key);
        break;
    }
    case Opening::ShiftF10:
        // Shift+F10 is delivered to the focused widget, so the button needs focus first.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
        break;
    }
    return portMenu(window);
}

// Separators become "--" and a checked entry gets "*" appended, so one list captures both the
// order and the ticks for QCOMPARE.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text())
                     + (action->isChecked() ? QStringLiteral("*") : QString());
    return texts;
}

// Clicked as the installer would, which also closes the menu.
void pick(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    const auto found = std::find_if(actions.cbegin(), actions.cend(), [&text](const QAction *action) {
        // Also matches an entry that continues with a full-width parenthesis, so a bare path finds
        // the entry that adds a description.
        return action->text() == text || action->text().startsWith(text + QStringLiteral("（"));
    });
    // On a miss, the message lists every entry joined with "|". QVERIFY2 returns only from this
    // helper.
    QVERIFY2(found != actions.cend(), qPrintable(entries(menu).join(u'|')));
    // Clicking at the centre of the action's rectangle goes through the menu's own mouse handling,
    // which triggers the action and closes the menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*found).center());
    QTRY_VERIFY(!menu->isVisible());
}

QString toolTipOf(const Window &window, Port port)
{
    ColourButton *button = window.portButton(port);
    // The tooltip text is produced on this help event, so each call triggers whatever the button
    // does to build it.
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &hover);
    // As it reads, without the invisible chances to break a line.
    return button->toolTip().remove(QChar(0x200B));
}

// Reads the key that the window writes, "ports/" plus the lower-cased port name, straight from the
// file. It returns an empty string when the choice is unset.
QString remembered(const QString &settingsFile, Port port)
{
    return QSettings(settingsFile, QSettings::IniFormat)
        .value(QStringLiteral("ports/") + portName(port).toLower())
        .toString();
}

// Opens the port by its button, confirms 12 and says where the frame went.
void sendTwelve(const Window &window, Port port, const Pty &expected)
{
    window.clickPort(port);
    QVERIFY(window.portOpen());
    window.type(QStringLiteral("12"));
    window.confirm();
    // Reading from the expected terminal shows the frame reached that device and not some other
    // one.
    QCOMPARE(expected.read(4), buildAddressFrame(12));
}

} // namespace

void TestPortMenu::opensOnRightClickAndKeys_data()
{
    QTest::addColumn<Opening>("how");
    QTest::addColumn<Port>("port");
    QTest::newRow("right click on COM1") << Opening::RightClick << Port::Com1;
    QTest::newRow("menu key on COM2") << Opening::MenuKey << Port::Com2;
    QTest::newRow("Shift+F10 on COM2") << Opening::ShiftF10 << Port::Com2;
}

void TestPortMenu::opensOnRightClickAndKeys()
{
    QFETCH(Opening, how);
    QFETCH(Port, port);

    // Present ports are given out of order, and one of them is not USB.
    Window window{PortMap{}};
    PresentPort ftdi = adapterOn(QStringLiteral("/dev/ttyUSB1"), QStringLiteral("FT232R USB UART"));
    ftdi.manufacturer = QStringLiteral("FTDI");
    ftdi.serialNumber = QStringLiteral("A1B2C3");
    // The onboard port has usb set to false, so neither button's detection picks it.
    PresentPort onboard = adapterOn(QStringLiteral("/dev/ttyS4"), QString());
    onboard.usb = false;
    window.ports.present = {ftdi, adapterOn(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("USB-Serial & Co")),
                            onboard};

    QMenu *menu = openMenu(window, port, how);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // COM1 detects the first adapter, COM2 the second; that one is checked.
    const QString detected = port == Port::Com1 ? QStringLiteral("*") : QString();
    const QString second = port == Port::Com2 ? QStringLiteral("*") : QString();
    // The menu lists ports in natural path order, with "&&" standing for a literal "&" in the
    // action text, and the chosen entry ticked.
    QCOMPARE(entries(menu),
             (QStringList{QStringLiteral("/dev/ttyS4"), QStringLiteral("/dev/ttyUSB0（USB-Serial && Co）") + detected,
                          QStringLiteral("/dev/ttyUSB1（FT232R USB UART，FTDI，序列号 A1B2C3）") + second,
                          QStringLiteral("--"), QStringLiteral("其他设备…"), QStringLiteral("恢复默认")}));
    menu->close();
}

void TestPortMenu::openPortsMenuOnlyExplains_data()
{
    QTest::addColumn<Opening>("how");
    QTest::newRow("right click") << Opening::RightClick;
    QTest::newRow("Shift+F10") << Opening::ShiftF10;
}

// The device in use, a pseudo-terminal the system does not list, is shown
// ticked at the top; nothing can be chosen while the port is open.
void TestPortMenu::openPortsMenuOnlyExplains()
{
    QFETCH(Opening, how);

    Window window;
    window.ports.present = {adapterOn(QStringLiteral("/dev/ttyUSB0"))};
    // Opening COM1 first puts the menu into its explaining state.
    window.clickPort(Port::Com1);
    QVERIFY(window.portOpen());

    QMenu *menu = openMenu(window, Port::Com1, how);
    QVERIFY(menu);
    // The explanation is the first entry. The pseudo-terminal in use is ticked above the listed
    // ports, with no description since the system does not list it.
    QCOMPARE(entries(menu),
             (QStringList{QStringLiteral("关闭串口后才能更换设备"), QStringLiteral("--"),
                          window.com1.slavePath() + QStringLiteral("*"), QStringLiteral("/dev/ttyUSB0（USB Serial）"),
                          QStringLiteral("--"), QStringLiteral("其他设备…"), QStringLiteral("恢复默认")}));
    const QList<QAction *> actions = menu->actions();
    // Every entry except the separators is disabled, so nothing can be chosen from the open port's
    // menu.
    QVERIFY(std::none_of(actions.cbegin(), actions.cend(),
                         [](const QAction *action) { return !action->isSeparator() && action->isEnabled(); }));
    menu->close();
    QVERIFY(window.portOpen());
    // While COM1 is open the COM2 button is disabled, so no menu opens for it.
    QVERIFY2(!openMenu(window, Port::Com2), "the other button is disabled");
}

void TestPortMenu::deviceInUseThatIsNotPresentComesFirst_data()
{
    QTest::addColumn<bool>("throughALink");
    QTest::newRow("a pseudo-terminal the system does not list") << false;
    QTest::newRow("a link to a listed port is that port") << true;
}

void TestPortMenu::deviceInUseThatIsNotPresentComesFirst()
{
    QFETCH(bool, throughALink);

    const Pty line;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("loudspeaker"));
    // A symbolic link to the pseudo-terminal, placed in the test's own folder.
    QVERIFY(QFile::link(line.slavePath(), link));
    // COM2 is given either the link or the terminal's own path.
    Window window(PortMap{QString(), throughALink ? link : line.slavePath()});
    const QString ttyUSB0 = QStringLiteral("/dev/ttyUSB0（USB Serial）");
    window.ports.present = {adapterOn(QStringLiteral("/dev/ttyUSB0"))};
    // In the link case the terminal is also listed, so the link must resolve to that listed entry,
    // which keeps its description.
    if (throughALink)
        window.ports.present.append(adapterOn(line.slavePath()));

    QMenu *menu = openMenu(window, Port::Com2);
    QVERIFY(menu);
    const QStringList listed = throughALink ? QStringList{line.slavePath() + QStringLiteral("（USB Serial）*"), ttyUSB0}
                                            : QStringList{line.slavePath() + QStringLiteral("*"), ttyUSB0};
    const QStringList rest{QStringLiteral("--"), QStringLiteral("其他设备…"), QStringLiteral("恢复默认")};
    QCOMPARE(entries(menu), listed + rest);
    pick(menu, line.slavePath());
    // The path remembered is the terminal's own path, even when COM2 was given the link.
    QCOMPARE(remembered(window.ports.settingsFile(), Port::Com2), line.slavePath());
    sendTwelve(window, Port::Com2, line);
}

void TestPortMenu::choiceIsUsedAndKeptForTheNextRun()
{
    const Pty first;
    const Pty second;
    QTemporaryDir settings;
    const QString settingsFile = settings.filePath(QStringLiteral("settings.ini"));
    const QList<PresentPort> adapters{adapterOn(first.slavePath(), QStringLiteral("first")),
                                      adapterOn(second.slavePath(), QStringLiteral("second"))};
    // Works out which terminal detection puts first, so the test can pick the other one and prove
    // that the choice, not detection, decides.
    const bool firstIsFirst = naturalLess(first.slavePath(), second.slavePath());
    const Pty &notDetected = firstIsFirst ? second : first;

    {
        TestPorts ports(settingsFile);
        ports.present = adapters;
        Window window(ports.directory());
        pick(openMenu(window, Port::Com1), notDetected.slavePath());
        QCOMPARE(remembered(settingsFile, Port::Com1), notDetected.slavePath());
        sendTwelve(window, Port::Com1, notDetected);
    }

    TestPorts nextRun(settingsFile);
    nextRun.present = adapters;
    Window window(nextRun.directory());
    // Nothing is picked in the second run, so the frame reaches notDetected only if the remembered
    // choice was read back.
    sendTwelve(window, Port::Com1, notDetected);
}

void TestPortMenu::otherDeviceByPath()
{
    Window window{PortMap{}};
    // The answer is padded with spaces, and the remembered path is expected without them.
    const InputDialogAnswerer answerer(QStringLiteral("  ") + window.com2.slavePath() + QStringLiteral(" "));
    pick(openMenu(window, Port::Com2), QStringLiteral("其他设备…"));

    QCOMPARE(answerer.dialogs.size(), 1);
    QCOMPARE(answerer.dialogs[0].title, QStringLiteral("COM2 设备"));
    // The dialog starts from the platform's default name for COM2.
    QCOMPARE(answerer.dialogs[0].text, TestPorts::platform.com2);
    QCOMPARE(remembered(window.ports.settingsFile(), Port::Com2), window.com2.slavePath());
    sendTwelve(window, Port::Com2, window.com2);
}

void TestPortMenu::otherButtonsDeviceIsRefused_data()
{
    QTest::addColumn<OtherName>("name");
    QTest::newRow("the same entry of the menu") << OtherName::SameMenuEntry;
    QTest::newRow("a present port listed through a link") << OtherName::MenuEntryThroughALink;
    QTest::newRow("a link typed in the dialog") << OtherName::DialogLink;
    QTest::newRow("a name below /dev typed in the dialog") << OtherName::DialogNameBelowDev;
}

void TestPortMenu::otherButtonsDeviceIsRefused()
{
    QFETCH(OtherName, name);

    Window window{PortMap{}};
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"));
    // A link in the test's folder that points to COM1's terminal, with a stable-looking name.
    QVERIFY(QFile::link(window.com1.slavePath(), link));
    window.ports.present = {adapterOn(window.com1.slavePath())};
    pick(openMenu(window, Port::Com1), window.com1.slavePath());
    QCOMPARE(remembered(window.ports.settingsFile(), Port::Com1), window.com1.slavePath());
    // The tooltip is recorded before the attempt so the test can show that a refused choice leaves
    // it unchanged.
    const QString com2Before = toolTipOf(window, Port::Com2);

    MessageBoxAnswerer boxes;
    if (name == OtherName::SameMenuEntry) {
        pick(openMenu(window, Port::Com2), window.com1.slavePath());
    } else if (name == OtherName::MenuEntryThroughALink) {
        // The link is listed as a port of its own, so it appears in COM2's menu.
        window.ports.present.append(adapterOn(link));
        pick(openMenu(window, Port::Com2), link);
    } else {
        const QString typed =
            name == OtherName::DialogLink ? link : window.com1.slavePath().mid(int(QStringLiteral("/dev/").size()));
        const InputDialogAnswerer answerer(typed);
        pick(openMenu(window, Port::Com2), QStringLiteral("其他设备…"));
    }
    // Each route ends in one warning, and COM2 keeps no remembered choice.
    QCOMPARE(boxes.boxes.size(), 1);
    verifyWarning(boxes.boxes[0], QStringLiteral("系统信息"),
                  QStringLiteral("此设备已用于COM1，请为COM2选择其他设备。"));
    QCOMPARE(remembered(window.ports.settingsFile(), Port::Com2), QString());
    QCOMPARE(toolTipOf(window, Port::Com2), com2Before);
}

void TestPortMenu::defaultForgetsTheChoice()
{
    Window window{PortMap{}};
    window.ports.present = {adapterOn(window.com1.slavePath())};
    const InputDialogAnswerer answerer(window.com2.slavePath());
    // COM1 is pointed at COM2's terminal through the dialog.
    pick(openMenu(window, Port::Com1), QStringLiteral("其他设备…"));
    QCOMPARE(remembered(window.ports.settingsFile(), Port::Com1), window.com2.slavePath());

    pick(openMenu(window, Port::Com1), QStringLiteral("恢复默认"));
    // "恢复默认" removes the key, so remembered() reads an empty string.
    QCOMPARE(remembered(window.ports.settingsFile(), Port::Com1), QString());
    // With the choice forgotten, COM1 goes back to the present adapter, its own terminal.
    sendTwelve(window, Port::Com1, window.com1);
}

// Each row names the settings file inside a folder of the test's own, made
// so that it cannot be written, even by root where the row says so.
void TestPortMenu::choiceThatCannotBeSavedHoldsForThisRun_data()
{
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("evenForRoot");

    // A regular file in the folder's place fails with "Not a directory", even for root.
    QTest::newRow("its folder is a file")
        << QStringLiteral("plain-file/settings.ini") << QStringLiteral("无法写入（Not a directory）") << true;
    QTest::newRow("the file is a folder")
        << QStringLiteral("folder") << QStringLiteral("无法写入（Filename refers to a directory）") << true;
    // Root ignores the missing write permission, so this row is skipped when running as root.
    QTest::newRow("a folder without write permission")
        << QStringLiteral("read-only/settings.ini") << QStringLiteral("无法写入（Permission denied）") << false;
    // Not that the folder is missing: why it could not be made.
    QTest::newRow("a home that may not be written") << QStringLiteral("{read-only}/.config/Tavro/settings.ini")
                                                    << QStringLiteral("无法写入（Permission denied）") << true;
}

void TestPortMenu::choiceThatCannotBeSavedHoldsForThisRun()
{
    QFETCH(QString, settingsFile);
    QFETCH(QString, reason);
    QFETCH(bool, evenForRoot);
    // geteuid checks the effective user, the one whose permissions apply when the file is opened.
    if (!evenForRoot && geteuid() == 0)
        QSKIP("root may write anywhere");

    QTemporaryDir dir;
    QFile plainFile(dir.filePath(QStringLiteral("plain-file")));
    QVERIFY(plainFile.open(QIODevice::WriteOnly));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("read-only")));
    // The owner keeps read and search rights but loses write.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("read-only")), QFile::ReadOwner | QFile::ExeOwner));
    const QString readOnly = QStringLiteral("{read-only}");
    // The "{read-only}" marker is replaced with a folder from BlockedFile, followed by the rest of
    // the row's path; other rows are taken relative to the test folder.
    const QString file = settingsFile.startsWith(readOnly)
                             ? BlockedFile::readOnlyFolder(dir) + settingsFile.mid(readOnly.size())
                             : dir.filePath(settingsFile);

    TestPorts ports(file);
    Pty line;
    Window window(ports.directory());
    MessageBoxAnswerer boxes;
    const InputDialogAnswerer answerer(line.slavePath());
    pick(openMenu(window, Port::Com1), QStringLiteral("其他设备…"));

    QCOMPARE(boxes.boxes.size(), 1);
    verifyWarning(boxes.boxes[0], QStringLiteral("系统信息"),
                  QStringLiteral("设备的选择无法保存，只在本次运行中有效。"));
    // The informative text starts with the file path, ": " and the reason.
    QVERIFY2(boxes.boxes[0].informativeText.startsWith(file + QStringLiteral(": ") + reason),
             qPrintable(boxes.boxes[0].informativeText));
    // The unsaved choice still takes effect for this run; the second click closes the port again.
    sendTwelve(window, Port::Com1, line);
    window.clickPort(Port::Com1);

    // Forgetting the choice also has to write the file, so it fails the same way and shows the
    // same main text.
    pick(openMenu(window, Port::Com1), QStringLiteral("恢复默认"));
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[1].text, boxes.boxes[0].text);
}

// QSettings reports a format error that it met reading, but writes the
// choice all the same: nothing to warn about.
void TestPortMenu::settingsFileThatCannotBeReadIsWrittenOver()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    QFile broken(file);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // An unclosed section header, which QSettings cannot parse.
    broken.write("[broken\n");
    broken.close();

    TestPorts ports(file);
    Pty line;
    Window window(ports.directory());
    MessageBoxAnswerer boxes;
    const InputDialogAnswerer answerer(line.slavePath());
    pick(openMenu(window, Port::Com1), QStringLiteral("其他设备…"));

    // No box appears, and the choice overwrites the broken file.
    QCOMPARE(boxes.boxes.size(), 0);
    QCOMPARE(remembered(file, Port::Com1), line.slavePath());
}

// Each row remembers a device name of so many characters for COM1 and for
// COM2 (none for 0); the lines list what the one warning says of them.
void TestPortMenu::deviceNameLongerThanAPathIsDamage_data()
{
    QTest::addColumn<int>("com1");
    QTest::addColumn<int>("com2");
    QTest::addColumn<QStringList>("lines");

    // The longest name the program accepts for a device.
    const int limit = int(longestDeviceName());
    const QString com1 = QStringLiteral("COM1：设备名称太长");
    const QString com2 = QStringLiteral("COM2：设备名称太长");
    QTest::newRow("COM1, a million characters") << 1000000 << 0 << QStringList{com1};
    QTest::newRow("both, one past the limit") << limit + 1 << limit + 1 << QStringList{com1, com2};
    // A name exactly at the limit is accepted, so this row expects no warning.
    QTest::newRow("COM2 alone, at the limit: a name, if no device") << 0 << limit << QStringList{};
}

// COM1 is left to detection, which finds the one adapter, however long the
// name remembered for it; the file keeps that name until a device is chosen.
void TestPortMenu::deviceNameLongerThanAPathIsDamage()
{
    QFETCH(int, com1);
    QFETCH(int, com2);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    const auto nameOf = [](int length) {
        const QString folder = QStringLiteral("/dev/serial/by-id/");
        // Pads with "x" so that the whole name, folder included, is exactly length characters
        // long.
        return folder + QString(length - folder.size(), u'x');
    };
    {
        // The QSettings object is destroyed at the end of the block, which writes the file before
        // the window reads it.
        QSettings settings(file, QSettings::IniFormat);
        for (const auto &[port, length] : {std::pair(1, com1), std::pair(2, com2)}) {
            if (length > 0)
                settings.setValue(QStringLiteral("ports/com%1").arg(port), nameOf(length));
        }
    }
    const Pty adapter;
    TestPorts ports(file);
    ports.present = {adapterOn(adapter.slavePath())};

    MessageBoxAnswerer boxes;
    Window window(ports.directory());
    // With no warning expected, nothing else is checked.
    if (lines.isEmpty()) {
        QCOMPARE(boxes.boxes.size(), 0);
        return;
    }
    QCOMPARE(boxes.boxes.size(), 1);
    verifyWarning(boxes.boxes[0], QStringLiteral("系统信息"), QStringLiteral("保存的设备选择无效，已恢复默认。"));
    // The file's path comes first, then one line for each port whose name is too long.
    QCOMPARE(boxes.boxes[0].informativeText, (QStringList{QStringLiteral("文件：") + file} + lines).join(u'\n'));
    // Detection still finds the one adapter for COM1, whatever name is remembered.
    QCOMPARE(toolTipOf(window, Port::Com1), QStringLiteral("COM1：%1（USB Serial）").arg(adapter.slavePath()));
    sendTwelve(window, Port::Com1, adapter);
    window.clickPort(Port::Com1);
    QCOMPARE(boxes.boxes.size(), 1);
    // After use, the file still holds COM1's long name at its full length.
    QCOMPARE(remembered(file, Port::Com1).size(), com1);

    // Picking the adapter replaces the long name with the adapter's path.
    pick(openMenu(window, Port::Com1), adapter.slavePath());
    QCOMPARE(remembered(file, Port::Com1), adapter.slavePath());
    TestPorts nextRun(file);
    const Window next(nextRun.directory());
    // The next run warns again only if COM2's long name is still in the file.
    QCOMPARE(boxes.boxes.size(), com2 > 0 ? 2 : 1);
}

void TestPortMenu::toolTipNamesTheDeviceBehind()
{
    Window window{PortMap{}};
    window.ports.present = {adapterOn(window.com1.slavePath(), QStringLiteral("FT232R USB UART"))};
    const QString adapter = QStringLiteral("COM1：%1（FT232R USB UART）").arg(window.com1.slavePath());
    QCOMPARE(toolTipOf(window, Port::Com1), adapter);
    // An unlisted device shows only its path, with no description.
    QCOMPARE(toolTipOf(window, Port::Com2), QStringLiteral("COM2：/dev/no-such-com2"));

    const InputDialogAnswerer answerer(window.com2.slavePath());
    pick(openMenu(window, Port::Com2), QStringLiteral("其他设备…"));
    // A device chosen through the dialog but not listed is also shown by its path alone.
    QCOMPARE(toolTipOf(window, Port::Com2), QStringLiteral("COM2：%1").arg(window.com2.slavePath()));

    // Open, it names the device in use even when the adapter is unplugged.
    window.clickPort(Port::Com1);
    window.ports.present.clear();
    // With the port open and no adapter present, the tooltip still names the device in use.
    QCOMPARE(toolTipOf(window, Port::Com1), QStringLiteral("COM1：%1").arg(window.com1.slavePath()));
    window.clickPort(Port::Com1);
    // Once closed and with nothing present, the tooltip falls back to COM1's default name.
    QCOMPARE(toolTipOf(window, Port::Com1), QStringLiteral("COM1：/dev/no-such-com1"));
}

void TestPortMenu::adapterPluggedInAfterStartIsFound()
{
    Window window{PortMap{}};
    {
        // Scoped so that the answerer counts only the boxes from this first failed click.
        const MessageBoxAnswerer boxes;
        window.clickPort(Port::Com1);
        QCOMPARE(boxes.boxes.size(), 1);
        QVERIFY(boxes.boxes[0].informativeText.startsWith(QStringLiteral("/dev/no-such-com1: ")));
        QVERIFY(boxes.boxes[0].informativeText.contains(QStringLiteral("没有找到串口设备，请插入串口适配器。")));
    }

    // The adapter is added after the window started, and the next click finds it without a
    // restart.
    window.ports.present = {adapterOn(window.com1.slavePath())};
    sendTwelve(window, Port::Com1, window.com1);
}

// Scanning takes a moment, and two scans in one action could see different
// ports: the menu, what is picked from it, the tooltip and the open each
// weigh the device against one scan.
void TestPortMenu::eachActionScansThePortsOnce()
{
    Window window{PortMap{}};
    window.ports.present = {adapterOn(window.com1.slavePath()), adapterOn(window.com2.slavePath())};
    // Counts the scans made during one action by comparing the ports' counter before and after it.
    const auto scansFor = [&window](const std::function<void()> &action) {
        const int before = window.ports.scans;
        action();
        return window.ports.scans - before;
    };

    QMenu *menu = nullptr;
    QCOMPARE(scansFor([&] { menu = openMenu(window, Port::Com1); }), 1);
    QVERIFY(menu);
    // Picking from the menu uses the menu's scan, so COM1 takes COM2's terminal with no new scan.
    QCOMPARE(scansFor([&] { pick(menu, window.com2.slavePath()); }), 0);
    QCOMPARE(scansFor([&] { menu = openMenu(window, Port::Com2); }), 1);
    // The dialog gives COM2 COM1's terminal, so the two swap devices without a conflict.
    QCOMPARE(scansFor([&] {
                 const InputDialogAnswerer answerer(window.com1.slavePath());
                 pick(menu, QStringLiteral("其他设备…"));
             }),
             0);
    // A tooltip makes one scan of its own.
    QCOMPARE(scansFor([&] { toolTipOf(window, Port::Com1); }), 1);
    QCOMPARE(scansFor([&] { window.clickPort(Port::Com1); }), 1);
    QVERIFY(window.portOpen());
    // COM1 opens the terminal picked for it at 947.
    QCOMPARE(window.mainWindow.serialLine().device(), window.com2.slavePath());
}

// A stable name and a long path given on the command line: the device
// dialog shows the one whole, the tooltip wraps the other.
void TestPortMenu::longNamesFitTheScreen()
{
    // A 318-character path with no natural break points.
    const QString longPath = QStringLiteral("/dev/serial/by-id/") + QString(300, u'x');
    Window window(PortMap{longPath, QString()});
    ColourButton *button = window.portButton(Port::Com1);
    // The tooltip holds the whole path once the zero-width break points are removed.
    QCOMPARE(toolTipOf(window, Port::Com1), QStringLiteral("COM1：") + longPath);
    QToolTip::showText(button->mapToGlobal(QPoint(4, 4)), button->toolTip(), button);
    const QWidgetList shown = QApplication::topLevelWidgets();
    const auto tip = std::find_if(shown.cbegin(), shown.cend(),
                                  [](const QWidget *w) { return w->windowType() == Qt::ToolTip && w->isVisible(); });
    QVERIFY(tip != shown.cend());
    const int screenWidth = button->screen()->availableGeometry().width();
    // The tooltip's minimum width is below the screen width, so it can wrap at the break points.
    QVERIFY2((*tip)->minimumSizeHint().width() < screenWidth, "the tooltip's longest unbroken piece fits");
    QToolTip::hideText();

    const QString stablePath = QStringLiteral("/dev/serial/by-id/usb-Prolific_USB-Serial_Controller-if00-port0");
    const InputDialogAnswerer answerer(stablePath);
    pick(openMenu(window, Port::Com2), QStringLiteral("其他设备…"));
    QCOMPARE(answerer.dialogs.size(), 1);
    const InputDialogAnswerer::Dialog &dialog = answerer.dialogs[0];
    // The field must be wider than the stable path drawn in its own font, so the path shows whole.
    QVERIFY2(dialog.fieldWidth > QFontMetrics(dialog.fieldFont).horizontalAdvance(stablePath),
             qPrintable(QString::number(dialog.fieldWidth)));
}

QTEST_MAIN(TestPortMenu)
#include "tst_portmenu.moc"
