// SPDX-License-Identifier: MIT

#include "portfailuredetails.h"

#include <QTest>

// Declared as a metatype so that Kind can be used as a QTest data column and read back with
// QFETCH.
Q_DECLARE_METATYPE(PortFailure::Kind)

class TestPortFailureDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void details_data();
    void details();
};

namespace {

// Builds a listed port whose name is the last path segment, so "/dev/ttyUSB10" gives "ttyUSB10".
// It counts as USB exactly when a maker is given.
PresentPort port(const QString &location, const QString &description, const QString &maker, const QString &serial)
{
    PresentPort present;
    // section with -1 returns the whole string when there is no slash, so a name such as "COM2"
    // stays as it is.
    present.name = location.section(u'/', -1);
    present.location = location;
    present.description = description;
    present.manufacturer = maker;
    present.serialNumber = serial;
    present.usb = !maker.isEmpty();
    return present;
}

// These three lines are shared by almost every row; howToChoose ends every expected list.
const QString howToChoose = QStringLiteral("右键单击打开COM1或打开COM2可选择设备。");
// This line replaces both the heading and the list whenever no port is present.
const QString noPorts = QStringLiteral("没有找到串口设备，请插入串口适配器。");
const QString portsHeading = QStringLiteral("可用的串口：");

} // namespace

// The first five columns fill PortFailure in field order. The last two give the ports present and
// the lines expected after splitting on newlines.
void TestPortFailureDetails::details_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<PortFailure::Kind>("kind");
    QTest::addColumn<qint64>("holderPid");
    QTest::addColumn<QString>("lockFile");
    QTest::addColumn<QList<PresentPort>>("present");
    QTest::addColumn<QStringList>("lines");

    // The group hint is expected only in the AccessDenied row, between the failure line and the
    // port list.
    const QString join =
        QStringLiteral("请把当前用户加入 dialout 组（sudo usermod -aG dialout $USER），然后注销并重新登录。");
    // Shown as its path, then description, maker and serial in full-width parentheses, joined with
    // full-width commas.
    const PresentPort ftdi = port(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                                  QStringLiteral("FTDI"), QStringLiteral("A1B2C3"));
    // With no description, maker or serial, and usb false, this port is expected as its bare path.
    const PresentPort onboard = port(QStringLiteral("/dev/ttyS0"), QString(), QString(), QString());
    // With no serial, the "序列号" part is left out of this port's entry.
    const PresentPort tenth = port(QStringLiteral("/dev/ttyUSB10"), QStringLiteral("CP2102 USB to UART Bridge"),
                                   QStringLiteral("Silicon Labs"), QString());

    // The system's reason follows the Chinese words in full-width parentheses.
    QTest::newRow("absent, nothing plugged in")
        << QStringLiteral("/dev/ttyS0") << QStringLiteral("No such file or directory") << PortFailure::Kind::Absent
        << qint64(0) << QString() << QList<PresentPort>{}
        << QStringList{QStringLiteral("/dev/ttyS0: 设备不存在（No such file or directory）"), noPorts, howToChoose};
    QTest::newRow("absent, an adapter elsewhere")
        << QStringLiteral("/dev/ttyS1") << QStringLiteral("No such file or directory") << PortFailure::Kind::Absent
        << qint64(0) << QString() << QList<PresentPort>{ftdi}
        << QStringList{QStringLiteral("/dev/ttyS1: 设备不存在（No such file or directory）"), portsHeading,
                       QStringLiteral("/dev/ttyUSB0（FT232R USB UART，FTDI，序列号 A1B2C3）"), howToChoose};
    // The ports are given out of order and expected in natural order: ttyS0, then ttyUSB0, then
    // ttyUSB10, so 10 sorts after 0 rather than between 1 and 2.
    QTest::newRow("not in the dialout group, ports in counting order")
        << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("Permission denied") << PortFailure::Kind::AccessDenied
        << qint64(0) << QString() << QList<PresentPort>{tenth, ftdi, onboard}
        << QStringList{QStringLiteral("/dev/ttyUSB0: 没有使用此设备的权限（Permission denied）"),
                       join,
                       portsHeading,
                       QStringLiteral("/dev/ttyS0"),
                       QStringLiteral("/dev/ttyUSB0（FT232R USB UART，FTDI，序列号 A1B2C3）"),
                       QStringLiteral("/dev/ttyUSB10（CP2102 USB to UART Bridge，Silicon Labs）"),
                       howToChoose};
    // A nonzero holder pid is shown instead of the system's reason, which is left out of the line.
    QTest::newRow("held, the lock file names the program")
        << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("Permission error while locking the device")
        << PortFailure::Kind::Busy << qint64(4321) << QString() << QList<PresentPort>{}
        << QStringList{QStringLiteral("/dev/ttyUSB0: 已被其他程序占用（进程号 4321）"), noPorts, howToChoose};
    // With an empty reason, no pid and no lock file, the line carries no parentheses at all.
    QTest::newRow("held, found before the system was asked")
        << QStringLiteral("/dev/ttyUSB0") << QString() << PortFailure::Kind::Busy << qint64(0) << QString()
        << QList<PresentPort>{} << QStringList{QStringLiteral("/dev/ttyUSB0: 已被其他程序占用"), noPorts, howToChoose};
    // When no pid is known, the lock file's path takes the place of the reason in the parentheses.
    QTest::newRow("held by a lock file that names no program")
        << QStringLiteral("/dev/ttyUSB0") << QString() << PortFailure::Kind::Busy << qint64(0)
        << QStringLiteral("/run/lock/LCK..ttyUSB0") << QList<PresentPort>{}
        << QStringList{QStringLiteral("/dev/ttyUSB0: 已被其他程序占用（锁文件 /run/lock/LCK..ttyUSB0）"), noPorts,
                       howToChoose};
    // A Windows device name and reason are shown in the same form as the Unix ones.
    QTest::newRow("held, Windows' words")
        << QStringLiteral("COM2") << QStringLiteral("Access is denied.") << PortFailure::Kind::Busy << qint64(0)
        << QString() << QList<PresentPort>{}
        << QStringList{QStringLiteral("COM2: 已被其他程序占用（Access is denied.）"), noPorts, howToChoose};
    QTest::newRow("held, the system's exclusive open")
        << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("Device or resource busy") << PortFailure::Kind::Busy
        << qint64(0) << QString() << QList<PresentPort>{}
        << QStringList{QStringLiteral("/dev/ttyUSB0: 已被其他程序占用（Device or resource busy）"), noPorts,
                       howToChoose};
    QTest::newRow("not a serial device")
        << QStringLiteral("/dev/null") << QStringLiteral("Inappropriate ioctl for device")
        << PortFailure::Kind::NotSerial << qint64(0) << QString() << QList<PresentPort>{}
        << QStringList{QStringLiteral("/dev/null: 不是串口设备（Inappropriate ioctl for device）"), noPorts,
                       howToChoose};
    QTest::newRow("a folder") << QStringLiteral("/dev") << QStringLiteral("Is a directory")
                              << PortFailure::Kind::Directory << qint64(0) << QString() << QList<PresentPort>{}
                              << QStringList{QStringLiteral("/dev: 这是文件夹，不是串口设备（Is a directory）"),
                                             noPorts, howToChoose};
    QTest::newRow("name too long") << QStringLiteral("/dev/x") << QStringLiteral("File name too long")
                                   << PortFailure::Kind::NameTooLong << qint64(0) << QString() << QList<PresentPort>{}
                                   << QStringList{QStringLiteral("/dev/x: 设备名称太长（File name too long）"), noPorts,
                                                  howToChoose};
    // Kind Other adds no Chinese words: the line is only the device, a colon and the system's
    // reason.
    QTest::newRow("anything else, in the system's words alone")
        << QStringLiteral("/dev/ttyS2") << QStringLiteral("Input/output error") << PortFailure::Kind::Other << qint64(0)
        << QString() << QList<PresentPort>{}
        << QStringList{QStringLiteral("/dev/ttyS2: Input/output error"), noPorts, howToChoose};
}

void TestPortFailureDetails::details()
{
    QFETCH(QString, device);
    QFETCH(QString, reason);
    QFETCH(PortFailure::Kind, kind);
    QFETCH(qint64, holderPid);
    QFETCH(QString, lockFile);
    QFETCH(QList<PresentPort>, present);
    QFETCH(QStringList, lines);

    // Splitting on newlines compares line by line, so a missing or extra line shows up as a
    // difference in the list.
    QCOMPARE(portFailureDetails(PortFailure{device, reason, kind, holderPid, lockFile}, present).split(u'\n'), lines);
}

QTEST_GUILESS_MAIN(TestPortFailureDetails)
#include "tst_portfailuredetails.moc"
