// SPDX-License-Identifier: MIT

#include "portdirectory.h"
#include "portresolution.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Tests how a COM1 or COM2 button gets its device: the order of precedence in resolveDevice,
// natural ordering of names, choices stored in a settings file, and recognition of one device
// under several names.
class TestPortResolution : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resolves_data();
    void resolves();
    void countsLikePeople_data();
    void countsLikePeople();
    void choiceIsKeptForTheNextRun();
    void choiceTakesOverFromTheCommandLine();
    void choosingTheOtherButtonsDeviceIsRefused_data();
    void choosingTheOtherButtonsDeviceIsRefused();
    void forgettingGoesBackToDetection();
    void stableLinkIsFound();
    void sameDeviceUnderOtherNames_data();
    void sameDeviceUnderOtherNames();
    void sameWindowsPortUnderOtherNames_data();
    void sameWindowsPortUnderOtherNames();
    void detectionSkipsTheOtherButtonsDeviceThroughALink();
};

namespace {

// Builds a PresentPort named after the last path part, so /dev/ttyUSB1 gets the name ttyUSB1. usb
// defaults to true; only the onboard port passes false.
PresentPort present(const QString &location, const QString &stablePath = QString(), bool usb = true)
{
    PresentPort port;
    port.name = location.section(u'/', -1);
    port.location = location;
    port.stablePath = stablePath;
    port.usb = usb;
    return port;
}

const PresentPort onboard = present(QStringLiteral("/dev/ttyS0"), QString(), false);
// ftdi's stable path sorts before prolific's although its tty number is higher, so the rows can
// tell stable-path order apart from device-name order.
const PresentPort ftdi =
    present(QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0"));
const PresentPort prolific = present(QStringLiteral("/dev/ttyUSB0"),
                                     QStringLiteral("/dev/serial/by-id/usb-Prolific_USB-Serial_Controller-if00-port0"));
// acm has no stable path, so resolution must fall back to its location.
const PresentPort acm = present(QStringLiteral("/dev/ttyACM0"));

// The platform names of COM1 and COM2 on this system, handed to every PortDirectory and most rows.
const QString ttyS0 = QStringLiteral("/dev/ttyS0");
const QString ttyS1 = QStringLiteral("/dev/ttyS1");

// A settings file of the test's own in a temporary folder, plus the list of present ports that
// PortDirectory reads through a lambda. The lambda captures this, so it sees the member, including
// any later change to it.
struct Directory {
    QTemporaryDir dir;
    QList<PresentPort> ports;

    QString file() const { return dir.filePath(QStringLiteral("settings.ini")); }
    // Each call opens a fresh QSettings on the same file, so a second make stands for the
    // program's next run.
    PortDirectory make(const PortMap &commandLine = {})
    {
        return PortDirectory(
            commandLine, std::make_unique<QSettings>(file(), QSettings::IniFormat), [this] { return ports; },
            PortMap{ttyS0, ttyS1});
    }
    // Reads the key straight from the file through a separate QSettings, under ports/ plus the
    // lowercased port name. An invalid QVariant means nothing is stored.
    QVariant stored(Port port) const
    {
        return QSettings(file(), QSettings::IniFormat).value(QStringLiteral("ports/") + portName(port).toLower());
    }
};

} // namespace

// The rows follow precedence. The command line comes first, then a remembered choice even if
// unplugged, then the button's own platform port if listed. Then come adapters in stable order:
// the first for COM1, the second for COM2. Whatever the other button holds, under any of its
// names, is skipped. With nothing usable left, the platform name itself is returned.
void TestPortResolution::resolves_data()
{
    QTest::addColumn<Port>("port");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("otherButton");
    QTest::addColumn<QString>("platformName");
    QTest::addColumn<QList<PresentPort>>("ports");
    QTest::addColumn<QString>("device");

    const QList<PresentPort> all{onboard, ftdi, prolific};
    const QString pts = QStringLiteral("/dev/pts/7");

    // The pts path wins although a remembered choice is also given.
    QTest::newRow("command line first") << Port::Com1 << pts << ftdi.device() << QString() << ttyS0 << all << pts;
    QTest::newRow("then the remembered choice")
        << Port::Com1 << QString() << prolific.device() << QString() << ttyS0 << all << prolific.device();
    // /dev/ttyUSB7 is not among the present ports, yet the remembered choice is returned as is.
    QTest::newRow("a remembered device that is unplugged still stands")
        << Port::Com2 << QString() << QStringLiteral("/dev/ttyUSB7") << QString() << ttyS1 << all
        << QStringLiteral("/dev/ttyUSB7");
    QTest::newRow("then the own COM1 when listed")
        << Port::Com1 << QString() << QString() << QString() << ttyS0 << all << ttyS0;
    QTest::newRow("COM1 of a laptop: first adapter, by its stable path, in stable order")
        << Port::Com1 << QString() << QString() << QString() << ttyS0 << QList<PresentPort>{prolific, ftdi}
        << ftdi.device();
    // ttyS1 is not listed, so COM2 takes the second adapter in stable-path order: ftdi first,
    // prolific second.
    QTest::newRow("COM2 not listed: second adapter")
        << Port::Com2 << QString() << QString() << QString() << ttyS1 << all << prolific.device();
    QTest::newRow("an adapter without a stable path by its device")
        << Port::Com1 << QString() << QString() << QString() << ttyS0 << QList<PresentPort>{acm} << acm.location;
    // Natural order puts ttyUSB2 before ttyUSB10, so COM1 gets ttyUSB2, although plain string
    // order would put ttyUSB10 first.
    QTest::newRow("adapters counted as people count")
        << Port::Com1 << QString() << QString() << QString() << ttyS0
        << QList<PresentPort>{present(QStringLiteral("/dev/ttyUSB10")), present(QStringLiteral("/dev/ttyUSB2"))}
        << QStringLiteral("/dev/ttyUSB2");
    // The other button holds ftdi by its location, /dev/ttyUSB1, while the list names it by stable
    // path. It must still be skipped, leaving prolific.
    QTest::newRow("the other button's adapter, by another of its names, is skipped")
        << Port::Com1 << QString() << QString() << ftdi.location << ttyS0 << QList<PresentPort>{ftdi, prolific}
        << prolific.device();
    QTest::newRow("COM2 takes the adapter that COM1's choice leaves")
        << Port::Com2 << QString() << QString() << ftdi.device() << ttyS1 << QList<PresentPort>{ftdi, prolific}
        << prolific.device();
    QTest::newRow("the own port, claimed by the other button, is skipped")
        << Port::Com1 << QString() << QString() << ttyS0 << ttyS0 << QList<PresentPort>{onboard, acm} << acm.location;
    QTest::newRow("nothing present: the own name, for the failure to name")
        << Port::Com1 << QString() << QString() << QString() << ttyS0 << QList<PresentPort>{} << ttyS0;
    // With one adapter present, COM2 does not take it as its second. It falls back to its own
    // name, ttyS1.
    QTest::newRow("one adapter: COM2 does not take COM1's")
        << Port::Com2 << QString() << QString() << QString() << ttyS1 << QList<PresentPort>{ftdi} << ttyS1;

    // Windows ports have equal name and location and no stable path.
    const auto windowsPort = [](const QString &name, bool usb) {
        PresentPort port;
        port.name = port.location = name;
        port.usb = usb;
        return port;
    };
    const QList<PresentPort> windowsAdapters{windowsPort(QStringLiteral("COM10"), true),
                                             windowsPort(QStringLiteral("COM3"), true),
                                             windowsPort(QStringLiteral("COM4"), true)};
    // COM10, COM3 and COM4 order naturally as COM3, COM4, COM10, so COM1 gets COM3 and COM2 gets
    // COM4.
    QTest::newRow("Windows: COM1 absent, first adapter is COM3")
        << Port::Com1 << QString() << QString() << QString() << QStringLiteral("COM1") << windowsAdapters
        << QStringLiteral("COM3");
    QTest::newRow("Windows: COM2 absent, second adapter is COM4")
        << Port::Com2 << QString() << QString() << QString() << QStringLiteral("COM2") << windowsAdapters
        << QStringLiteral("COM4");
    // The listed non-USB COM1 is the button's own port and wins over the adapters.
    QTest::newRow("Windows: own COM1 present")
        << Port::Com1 << QString() << QString() << QString() << QStringLiteral("COM1")
        << (QList<PresentPort>{windowsPort(QStringLiteral("COM1"), false)} + windowsAdapters) << QStringLiteral("COM1");
}

void TestPortResolution::resolves()
{
    QFETCH(Port, port);
    QFETCH(QString, commandLine);
    QFETCH(QString, chosen);
    QFETCH(QString, otherButton);
    QFETCH(QString, platformName);
    QFETCH(QList<PresentPort>, ports);
    QFETCH(QString, device);

    QCOMPARE(resolveDevice(PortRequest{port, commandLine, chosen, otherButton, platformName, ports}), device);
}

void TestPortResolution::countsLikePeople_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("2 before 10") << QStringLiteral("/dev/ttyUSB2") << QStringLiteral("/dev/ttyUSB10");
    QTest::newRow("COM3 before COM10") << QStringLiteral("COM3") << QStringLiteral("COM10");
    // Letters are compared before digits: ACM sorts before USB even though 9 is greater than 0.
    QTest::newRow("letters before numbers decide") << QStringLiteral("/dev/ttyACM9") << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("shorter first when alike") << QStringLiteral("ttyUSB1") << QStringLiteral("ttyUSB1a");
    // COM01 and COM1 have the same number, yet one must come first so the order stays strict.
    QTest::newRow("leading zero still orders") << QStringLiteral("COM01") << QStringLiteral("COM1");
}

void TestPortResolution::countsLikePeople()
{
    QFETCH(QString, first);
    QFETCH(QString, second);

    // All three checks are needed for naturalLess to serve as a strict weak ordering in a sort:
    // first before second, never the reverse, and never an element before itself.
    QVERIFY(naturalLess(first, second));
    QVERIFY(!naturalLess(second, first));
    QVERIFY(!naturalLess(first, first));
}

void TestPortResolution::choiceIsKeptForTheNextRun()
{
    Directory directory;
    directory.ports = {ftdi, prolific};
    {
        // The first run lives in the inner scope, so it is gone before the next run is made on the
        // same file.
        PortDirectory run = directory.make();
        QVERIFY(run.choose(Port::Com1, prolific.device(), directory.ports));
        // Written at once: another reader sees it while this run goes on.
        QCOMPARE(directory.stored(Port::Com1).toString(), prolific.device());
    }
    // Ports are ftdi and prolific, and ttyS1 is not listed. COM1's stored choice is prolific. COM2
    // therefore gets ftdi, the adapter that choice leaves.
    const PortDirectory nextRun = directory.make();
    QCOMPARE(nextRun.resolve(Port::Com1, directory.ports), prolific.device());
    // Detection leaves COM1's choice to it.
    QCOMPARE(nextRun.resolve(Port::Com2, directory.ports), ftdi.device());
}

// A choice made in the window is what the installer wants now, whatever
// the program was started with.
void TestPortResolution::choiceTakesOverFromTheCommandLine()
{
    Directory directory;
    // Only COM1 comes from the command line; the empty second entry leaves COM2 to detection.
    PortDirectory run = directory.make(PortMap{QStringLiteral("/dev/pts/3"), QString()});
    QCOMPARE(run.resolve(Port::Com1, directory.ports), QStringLiteral("/dev/pts/3"));
    // No ports are present, yet the choice is accepted and takes over from the command line within
    // the same run.
    QVERIFY(run.choose(Port::Com1, acm.location, directory.ports));
    QCOMPARE(run.resolve(Port::Com1, directory.ports), acm.location);
}

void TestPortResolution::choosingTheOtherButtonsDeviceIsRefused_data()
{
    QTest::addColumn<PortMap>("commandLine");
    QTest::addColumn<QString>("rememberedForCom1");
    QTest::addColumn<QString>("chosenForCom2");

    QTest::newRow("remembered, same name") << PortMap{} << ftdi.device() << ftdi.device();
    QTest::newRow("remembered, another name of it") << PortMap{} << ftdi.device() << ftdi.location;
    // ftdi.name is the bare ttyUSB1, held by COM1 as /dev/ttyUSB1; it must still count as the same
    // device.
    QTest::newRow("remembered, its short name") << PortMap{} << ftdi.location << ftdi.name;
    QTest::newRow("from the command line")
        << PortMap{QStringLiteral("/dev/pts/4"), QString()} << QString() << QStringLiteral("/dev/pts/4");
}

void TestPortResolution::choosingTheOtherButtonsDeviceIsRefused()
{
    QFETCH(PortMap, commandLine);
    QFETCH(QString, rememberedForCom1);
    QFETCH(QString, chosenForCom2);

    Directory directory;
    directory.ports = {ftdi, prolific};
    PortDirectory run = directory.make(commandLine);
    if (!rememberedForCom1.isEmpty())
        QVERIFY(run.choose(Port::Com1, rememberedForCom1, directory.ports));
    const QString com2Before = run.resolve(Port::Com2, directory.ports);

    // After a refusal, COM2 resolves as before and nothing is written to the file. A device COM1
    // does not hold is then accepted.
    QVERIFY(!run.choose(Port::Com2, chosenForCom2, directory.ports));
    QCOMPARE(run.resolve(Port::Com2, directory.ports), com2Before);
    QVERIFY(!directory.stored(Port::Com2).isValid());
    QVERIFY(run.choose(Port::Com2, prolific.device(), directory.ports));
}

void TestPortResolution::forgettingGoesBackToDetection()
{
    Directory directory;
    directory.ports = {onboard, ftdi};
    PortDirectory run = directory.make(PortMap{QStringLiteral("/dev/pts/5"), QString()});
    QVERIFY(run.choose(Port::Com1, ftdi.device(), directory.ports));

    // Forgetting returns COM1 to ttyS0 rather than the command line's /dev/pts/5, and removes the
    // stored key. A fresh run without a command line agrees.
    run.forget(Port::Com1);
    QCOMPARE(run.resolve(Port::Com1, directory.ports), ttyS0);
    QVERIFY(!directory.stored(Port::Com1).isValid());
    QCOMPARE(directory.make().resolve(Port::Com1, directory.ports), ttyS0);
}

// Plain files stand in for devices, with a by-id folder holding one link to each. linkTo must
// return the link whose target is the given device. It must return an empty string for a device
// with no link, and for a folder that does not exist.
void TestPortResolution::stableLinkIsFound()
{
#ifndef Q_OS_UNIX
    // QSKIP returns from the test, so the code below runs only on UNIX.
    QSKIP("stable links to devices are a UNIX matter");
#endif
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyUSB0"));
    const QString other = dir.filePath(QStringLiteral("ttyUSB1"));
    for (const QString &path : {device, other}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("by-id"))));
    const QString link = dir.filePath(QStringLiteral("by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0"));
    QVERIFY(QFile::link(other, dir.filePath(QStringLiteral("by-id/usb-Other-if00-port0"))));
    QVERIFY(QFile::link(device, link));

    QCOMPARE(linkTo(device, dir.filePath(QStringLiteral("by-id"))), link);
    QCOMPARE(linkTo(dir.filePath(QStringLiteral("ttyUSB2")), dir.filePath(QStringLiteral("by-id"))), QString());
    QCOMPARE(linkTo(device, dir.filePath(QStringLiteral("no-such-folder"))), QString());
}

// $DEV and $OTHER stand for two devices, $LINK for a link to $DEV and
// $LINK2 for a link to that link, made afresh for each row.
void TestPortResolution::sameDeviceUnderOtherNames_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("a link and its device") << QStringLiteral("$LINK") << QStringLiteral("$DEV") << true;
    QTest::newRow("a link to a link") << QStringLiteral("$DEV") << QStringLiteral("$LINK2") << true;
    // Bare names and names below /dev count as the same as their full /dev paths.
    QTest::newRow("a bare name and its path") << QStringLiteral("ttyS0") << QStringLiteral("/dev/ttyS0") << true;
    QTest::newRow("a name below /dev and its path") << QStringLiteral("pts/0") << QStringLiteral("/dev/pts/0") << true;
    QTest::newRow("a path with a detour")
        << QStringLiteral("/dev/../dev/ttyUSB0") << QStringLiteral("/dev/ttyUSB0") << true;
    QTest::newRow("two devices") << QStringLiteral("$DEV") << QStringLiteral("$OTHER") << false;
    QTest::newRow("a link to another device") << QStringLiteral("$LINK") << QStringLiteral("$OTHER") << false;
    // Two empty names are not the same device.
    QTest::newRow("nothing set") << QString() << QString() << false;
}

void TestPortResolution::sameDeviceUnderOtherNames()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
#ifndef Q_OS_UNIX
    QSKIP("links and paths are a UNIX matter");
#endif

    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyUSB0"));
    const QString other = dir.filePath(QStringLiteral("ttyUSB1"));
    for (const QString &path : {device, other}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(device, dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("link")), dir.filePath(QStringLiteral("link2"))));
    // $LINK2 is replaced before $LINK, because $LINK is its prefix and would otherwise turn $LINK2
    // into the link's path followed by 2.
    const auto named = [&](QString name) {
        return name.replace(QStringLiteral("$DEV"), device)
            .replace(QStringLiteral("$OTHER"), other)
            .replace(QStringLiteral("$LINK2"), dir.filePath(QStringLiteral("link2")))
            .replace(QStringLiteral("$LINK"), dir.filePath(QStringLiteral("link")));
    };

    // Both argument orders are checked, since the answer must not depend on which name comes
    // first.
    QCOMPARE(isSameDevice(named(a), named(b), {}), same);
    QCOMPARE(isSameDevice(named(b), named(a), {}), same);
}

// A port typed in the device dialog as the installer writes it: in any
// case, with or without the device namespace that ports past COM9 need.
void TestPortResolution::sameWindowsPortUnderOtherNames_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("lower case") << QStringLiteral("com10") << QStringLiteral("COM10") << true;
    // In the literal, the backslashes are escaped, so the string compared is \\.\COM10.
    QTest::newRow("the device namespace") << QStringLiteral("\\\\.\\COM10") << QStringLiteral("COM10") << true;
    QTest::newRow("blanks around") << QStringLiteral(" COM3 ") << QStringLiteral("COM3") << true;
    // COM1 must not match COM10: the name is compared whole, not by prefix.
    QTest::newRow("a port and its tenfold") << QStringLiteral("COM1") << QStringLiteral("COM10") << false;
    QTest::newRow("two ports") << QStringLiteral("COM3") << QStringLiteral("COM4") << false;
}

void TestPortResolution::sameWindowsPortUnderOtherNames()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
#ifndef Q_OS_WIN
    QSKIP("port names are a Windows matter");
#endif

    QCOMPARE(isSameDevice(a, b, {}), same);
    QCOMPARE(isSameDevice(b, a, {}), same);
}

// A link of the installer's own, not one the system lists for the port.
void TestPortResolution::detectionSkipsTheOtherButtonsDeviceThroughALink()
{
#ifndef Q_OS_UNIX
    QSKIP("links are a UNIX matter");
#endif
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("ttyUSB0"));
    const QString second = dir.filePath(QStringLiteral("ttyUSB1"));
    for (const QString &path : {first, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString link = dir.filePath(QStringLiteral("bus"));
    QVERIFY(QFile::link(first, link));

    QCOMPARE(
        resolveDevice(PortRequest{Port::Com2, QString(), QString(), link, ttyS1, {present(first), present(second)}}),
        second);
}

// The .moc include below is needed because Q_OBJECT sits in this .cpp file.
QTEST_GUILESS_MAIN(TestPortResolution)
#include "tst_portresolution.moc"
