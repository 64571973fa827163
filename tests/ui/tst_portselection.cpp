// SPDX-License-Identifier: MIT

#include "heldkey.h"
#include "messageboxanswerer.h"
#include "unavailabledevice.h"
#include "window.h"

#include <QSerialPort>

// Drives the real window through its COM1 and COM2 buttons, using pseudo-terminals (Pty) as the
// lines, and checks each button's caption, face colour, enabled state and focus, plus the status
// text. Each _data slot fills a row table that QFETCH reads back in the test of the same name.
// Opening a port turns its button green and leaves the other port's button pink and disabled;
// closing it frees the device so a fresh QSerialPort can open it. A port that cannot be opened
// shows exactly one warning box and leaves both ports closed.
class TestPortSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAndClosesEachPort_data();
    void opensAndClosesEachPort();
    void unavailablePortWarns_data();
    void unavailablePortWarns();
    void reopeningSelectsTheLastNumber();
    void longPathWrapsInTheBox();
    void heldReturnPressesAPortButtonOnce_data();
    void heldReturnPressesAPortButtonOnce();
};

namespace {

// The expected closed-button colour is taken from ClosedPort::face, so this test follows that
// value instead of a literal of its own.
const QColor pink(ClosedPort::face);
const QColor green(0x80, 0xFF, 0x80);

} // namespace

void TestPortSelection::opensAndClosesEachPort_data()
{
    QTest::addColumn<Port>("port");
    QTest::addColumn<QString>("openCaption");
    QTest::addColumn<QString>("otherCaption");
    QTest::addColumn<QString>("ready");

    QTest::newRow("COM1") << Port::Com1 << QStringLiteral("关闭COM1") << QStringLiteral("打开COM2")
                          << QStringLiteral("串行口:COM1,4800,N,8,1 准备就绪");
    // The ready text is compared exactly, so the two blanks before 准备就绪 in this row matter.
    QTest::newRow("COM2, two blanks") << Port::Com2 << QStringLiteral("关闭COM2") << QStringLiteral("打开COM1")
                                      << QStringLiteral("串行口:COM2,4800,N,8,1  准备就绪");
}

void TestPortSelection::opensAndClosesEachPort()
{
    QFETCH(Port, port);
    QFETCH(QString, openCaption);
    QFETCH(QString, otherCaption);
    QFETCH(QString, ready);

    Window window;
    window.verifyPortsClosed();
    const Port other = otherPort(port);
    // The Pty behind the port under test, kept so its slave-side termios and path can be checked
    // later.
    const Pty &line = port == Port::Com1 ? window.com1 : window.com2;

    window.clickPort(port);
    QCOMPARE(window.portButton(port)->text(), openCaption);
    QCOMPARE(window.portButton(port)->faceColour(), green);
    QVERIFY(window.portButton(port)->isEnabled());
    QCOMPARE(window.portButton(other)->text(), otherCaption);
    QCOMPARE(window.portButton(other)->faceColour(), pink);
    QVERIFY(!window.portButton(other)->isEnabled());
    QCOMPARE(window.controls.portStatus->text(), ready);
    // Opening hands the keyboard to the number box so a number can be typed at once.
    QCOMPARE(QApplication::focusWidget(), window.numberBox());

    // 4800 baud, one stop bit, no flow control, as the line keeps them (a
    // pseudo-terminal forces 8 bits and no parity whatever it is told).
    const termios settings = line.slaveSettings();
    QCOMPARE(cfgetospeed(&settings), speed_t(B4800));
    // Each masked bit must be clear: one stop bit, no RTS/CTS flow, no odd parity.
    QCOMPARE(settings.c_cflag & (CSTOPB | CRTSCTS | PARODD), tcflag_t(0));
    QCOMPARE(settings.c_iflag & (IXON | IXOFF), tcflag_t(0));

    window.clickPort(port);
    window.verifyPortsClosed();
    // Closing gives focus back to the button just clicked.
    QCOMPARE(QApplication::focusWidget(), window.portButton(port));
    QSerialPort next(line.slavePath());
    // This open can succeed only if the window released the device on close.
    QVERIFY2(next.open(QIODevice::ReadWrite), "the port is free again");
}

void TestPortSelection::unavailablePortWarns_data()
{
    QTest::addColumn<UnavailableDevice::Kind>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("absent") << UnavailableDevice::Absent << QStringLiteral("设备不存在（No such file or directory）");
    // The test itself holds the line, so its lock file names this process.
    QTest::newRow("busy") << UnavailableDevice::Busy
                          << QStringLiteral("已被其他程序占用（进程号 %1）").arg(QCoreApplication::applicationPid());
}

void TestPortSelection::unavailablePortWarns()
{
    QFETCH(UnavailableDevice::Kind, kind);
    QFETCH(QString, why);

    // The path must be non-empty, or the window would be handed no device to try.
    const UnavailableDevice unavailable(kind);
    const QString device = unavailable.path();
    QVERIFY(!device.isEmpty());

    Window window(PortMap{device, QStringLiteral("/dev/no-such-port-2")});
    // The present list is replaced by one adapter, so the box lists exactly that line.
    window.ports.present = {adapterOn(QStringLiteral("/dev/ttyUSB3"), QStringLiteral("CP2102 USB to UART Bridge"))};
    MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);

    QCOMPARE(answerer.boxes.size(), 1);
    const MessageBoxAnswerer::Box box = answerer.boxes.first();
    verifyWarning(box, QStringLiteral("系统信息"),
                  QStringLiteral("串行通信端口已被占用或不存在,请选择其它的串口进行控制!"));
    // The detail has four lines: device and reason, a heading, each present adapter as path with
    // its description in full-width brackets, and a hint about right-clicking the buttons.
    QCOMPARE(box.informativeText.split(u'\n'),
             (QStringList{device + QStringLiteral(": ") + why, QStringLiteral("可用的串口："),
                          QStringLiteral("/dev/ttyUSB3（CP2102 USB to UART Bridge）"),
                          QStringLiteral("右键单击打开COM1或打开COM2可选择设备。")}));
    window.verifyPortsClosed();
}

// A reopened port finds the last number selected, so the next one typed
// replaces it instead of being added to it.
void TestPortSelection::reopeningSelectsTheLastNumber()
{
    Window window;
    window.clickPort(Port::Com1);
    window.type(QStringLiteral("5"));
    window.confirm();
    QCOMPARE(window.com1.read(4), QByteArray::fromHex("7F85AA50"));
    window.clickPort(Port::Com1);
    // Clearing the selection and moving to the end after closing means any selection seen after
    // reopening comes from the reopen itself.
    window.numberBox()->deselect();
    window.numberBox()->end(false);

    window.clickPort(Port::Com1);
    QCOMPARE(QApplication::focusWidget(), window.numberBox());
    QCOMPARE(window.numberBox()->selectedText(), QStringLiteral("5"));
    QTest::keyClicks(window.numberBox(), QStringLiteral("7"));
    window.confirm();
    // The typed 7 replaced the selected 5 rather than joining it as 57.
    QCOMPARE(window.numberBox()->text(), QStringLiteral("7"));
    QCOMPARE(window.com1.read(4), QByteArray::fromHex("7F87AA52"));
}

// A path with no blank to wrap at, longer than the screen is wide. The box
// never grows past the screen, so it is the line that must break to fit.
void TestPortSelection::longPathWrapsInTheBox()
{
    const QString device = QStringLiteral("/dev/serial/by-id/") + QString(230, u'x');
    Window window(PortMap{device, QString()});
    int boxWidth = 0;
    int longestUnbroken = 0;
    MessageBoxAnswerer answerer([&](QMessageBox *box) {
        boxWidth = box->width();
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            // Zero-width spaces are stripped before matching, since the label text may carry them
            // as break points inside the long path.
            if (QString(label->text()).remove(QChar(0x200B)).startsWith(device))
                longestUnbroken = label->minimumSizeHint().width();
        }
    });
    window.clickPort(Port::Com1);

    QCOMPARE(answerer.boxes.size(), 1);
    // Only COM1 is clicked, and its path does not exist, so the reason is 设备不存在.
    QVERIFY(answerer.boxes[0].informativeText.startsWith(device + QStringLiteral(": 设备不存在")));
    QVERIFY2(longestUnbroken > 0 && longestUnbroken < boxWidth,
             qPrintable(QStringLiteral("%1 in a box of %2").arg(longestUnbroken).arg(boxWidth)));
}

// Runs every private slot in declaration order, each _data slot before its test.
QTEST_MAIN(TestPortSelection)
void TestPortSelection::heldReturnPressesAPortButtonOnce_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("打开COM1, which hands the keyboard to the number box") << false;
    QTest::newRow("关闭COM1, which keeps it") << true;
}

// Open or closed, the port stays as the first press left it, and the repeats
// that follow the focus into the empty number box confirm nothing there.
void TestPortSelection::heldReturnPressesAPortButtonOnce()
{
    QFETCH(bool, open);

    Window window;
    MessageBoxAnswerer answerer;
    if (open)
        window.clickPort(Port::Com1);
    // A new window starts with the port closed, so the false row begins closed.
    QCOMPARE(window.portOpen(), open);
    window.portButton(Port::Com1)->setFocus();
    QSignalSpy clicked(window.portButton(Port::Com1), &QAbstractButton::clicked);
    // Only the first press may click the button, so it toggles once; the repeats land in the empty
    // number box, which must send nothing and raise no box.
    holdKey(Qt::Key_Return, 21);

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(window.portOpen(), !open);
    QVERIFY(answerer.boxes.isEmpty());
    QCOMPARE(window.com1.readAll(), QByteArray());
}

#include "tst_portselection.moc"
