// SPDX-License-Identifier: MIT

#include "commandline.h"
#include "display.h"
#include "platformstart.h"

#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Lets Request be a QTest column type: addColumn<Request> and QFETCH need it registered as a
// metatype.
Q_DECLARE_METATYPE(CommandLineOptions::Request)

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot; should it fail, the test functions are skipped, including
    // the rows that need the device and link it makes.
    void initTestCase();
    void parse_data();
    void parse();
    void plan_data();
    void plan();
    void display_data();
    void display();
    void exitStatus_data();
    void exitStatus();
    void unreachableDisplayIsNamed_data();
    void unreachableDisplayIsNamed();
    void defaultPlatform_data();
    void defaultPlatform();
    void messagesHeldWhileStartingFollowOnceStarted();

private:
    // A device of the test's own and a link to it.
    QTemporaryDir m_devices;
    // Relies on m_devices being declared first: members are built in declaration order, so the
    // temporary directory exists when this path is formed.
    QString m_device = m_devices.filePath(QStringLiteral("ttyUSB0"));
    // A symbolic link to m_device, made in initTestCase, so that a row can name one file by two
    // different paths.
    QString m_link = m_devices.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"));
};

namespace {

using Request = CommandLineOptions::Request;

// Builds an environment from nothing but the given entries, each split at its first '=':
// "QT_QPA_PLATFORM=offscreen:fontengine=freetype" gives that name and the value
// "offscreen:fontengine=freetype", and "DISPLAY=" sets an empty value rather than none.
QProcessEnvironment environmentOf(const QStringList &variables)
{
    // A default-constructed QProcessEnvironment is empty, so nothing of the test's own environment
    // leaks into a row.
    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

} // namespace

// Creates an empty regular file standing in for a serial device, then the link to it; both go when
// m_devices removes its directory at the end.
void TestCommandLine::initTestCase()
{
    QFile device(m_device);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(m_device, m_link));
}

// An empty error means the line is accepted; otherwise the error must name
// what was wrong.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("com1");
    QTest::addColumn<QString>("com2");
    QTest::addColumn<QString>("error");

    // An empty QString means no device and no error; where a row expects an error its device
    // columns are never compared, so none there is only filler.
    const QString none;
    QTest::newRow("nothing") << QStringList() << Request::Run << none << none << none;
    QTest::newRow("COM1 device") << QStringList{QStringLiteral("--com1"), QStringLiteral("/dev/ttyUSB0")}
                                 << Request::Run << QStringLiteral("/dev/ttyUSB0") << none << none;
    QTest::newRow("COM2 device after =") << QStringList{QStringLiteral("--com2=/dev/ttyUSB1")} << Request::Run << none
                                         << QStringLiteral("/dev/ttyUSB1") << none;
    QTest::newRow("both, blanks trimmed") << QStringList{QStringLiteral("--com2"), QStringLiteral(" COM4 "),
                                                         QStringLiteral("--com1"), QStringLiteral("COM3")}
                                          << Request::Run << QStringLiteral("COM3") << QStringLiteral("COM4") << none;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << Request::ShowHelp << none << none << none;
    // --help wins even after a device, and the device given before it is not reported back.
    QTest::newRow("--help after a device")
        << QStringList{QStringLiteral("--com1"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("--help")}
        << Request::ShowHelp << none << none << none;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << Request::ShowVersion << none << none << none;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << Request::ShowVersion << none << none
                               << none;

    QTest::newRow("unknown long option") << QStringList{QStringLiteral("--com3"), QStringLiteral("x")} << Request::Run
                                         << none << none << QStringLiteral("com3");
    QTest::newRow("unknown short option")
        << QStringList{QStringLiteral("-x")} << Request::Run << none << none << QStringLiteral("'x'");
    // Qt's own -platform gets no special treatment here: it is refused like any other unknown
    // option, quoted as 'platform'.
    QTest::newRow("Qt's own -platform") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")}
                                        << Request::Run << none << none << QStringLiteral("'platform'");
    QTest::newRow("device missing") << QStringList{QStringLiteral("--com1")} << Request::Run << none << none
                                    << QStringLiteral("--com1");
    // A blank device is trimmed to nothing and refused with its own message rather than taken as
    // an empty path.
    QTest::newRow("device empty") << QStringList{QStringLiteral("--com2"), QStringLiteral(" ")} << Request::Run << none
                                  << none << QStringLiteral("--com2 needs a device");
    // A bare argument with no option before it is refused and quoted, even when it looks like a
    // device.
    QTest::newRow("stray argument") << QStringList{QStringLiteral("/dev/ttyUSB0")} << Request::Run << none << none
                                    << QStringLiteral("'/dev/ttyUSB0'");
    QTest::newRow("stray after a device")
        << QStringList{QStringLiteral("--com1"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("COM2")} << Request::Run
        << none << none << QStringLiteral("'COM2'");
    // The same path for both ports is refused, and the refusal quotes it.
    QTest::newRow("one device for both ports")
        << QStringList{QStringLiteral("--com1"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("--com2"),
                       QStringLiteral("/dev/ttyUSB0")}
        << Request::Run << none << none << QStringLiteral("same device: '/dev/ttyUSB0'");
#ifdef Q_OS_UNIX
    // m_link and m_device are different paths to one file, so the check has to follow the link
    // rather than compare the text.
    QTest::newRow("one device, through a link")
        << QStringList{QStringLiteral("--com1"), m_link, QStringLiteral("--com2"), m_device} << Request::Run << none
        << none << QStringLiteral("--com1 and --com2 name the same device");
    // A bare name is taken as the device of that name below /dev, so ttyS0 and /dev/ttyS0 clash.
    QTest::newRow("one device, by its bare name and its path")
        << QStringList{QStringLiteral("--com1=ttyS0"), QStringLiteral("--com2=/dev/ttyS0")} << Request::Run << none
        << none << QStringLiteral("--com1 and --com2 name the same device");
    // Here the row asks only that the refusal quote 'pts/0', whatever else it says.
    QTest::newRow("one device, below /dev and by its path")
        << QStringList{QStringLiteral("--com1=/dev/pts/0"), QStringLiteral("--com2=pts/0")} << Request::Run << none
        << none << QStringLiteral("'pts/0'");
#else
    QTest::newRow("one port, in two cases")
        << QStringList{QStringLiteral("--com1=com3"), QStringLiteral("--com2=COM3")} << Request::Run << none << none
        << QStringLiteral("--com1 and --com2 name the same device");
    // The literal is \\.\COM12, the same port as COM12 in the device namespace, and so refused as
    // a clash.
    QTest::newRow("one port, with and without the device namespace")
        << QStringList{QStringLiteral("--com1=\\\\.\\COM12"), QStringLiteral("--com2=COM12")} << Request::Run << none
        << none << QStringLiteral("--com1 and --com2 name the same device");
#endif
    // --version takes no value; one given with = is refused and the option named.
    QTest::newRow("value given to --version")
        << QStringList{QStringLiteral("--version=2")} << Request::Run << none << none << QStringLiteral("--version");
}

namespace {

// Parses the arguments after the program's name: refused, in one line that
// names `error`, where one is given; accepted otherwise, into options.
void parseExpecting(const QStringList &arguments, const QString &error, CommandLineOptions &options)
{
    // The parser is handed a program name first, then the row's arguments.
    const auto parsed = parseCommandLine(QStringList{QStringLiteral("speaker-address")} + arguments);
    const auto *refused = std::get_if<CommandLineError>(&parsed);
    if (error.isEmpty()) {
        // A QVERIFY2 failing here returns from this helper only, so each caller checks
        // QTest::currentTestFailed() before going on.
        QVERIFY2(!refused, refused ? qPrintable(refused->text) : "");
        options = std::get<CommandLineOptions>(parsed);
        return;
    }
    QVERIFY2(refused, "accepted");
    QVERIFY2(refused->text.contains(error), qPrintable(refused->text));
    QVERIFY(!refused->text.contains(u'\n'));
}

} // namespace

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, com1);
    QFETCH(QString, com2);
    QFETCH(QString, error);

    CommandLineOptions options;
    parseExpecting(arguments, error, options);
    // Stops when the helper already failed, or when an error was expected, since options then keep
    // their defaults and comparing them would prove nothing.
    if (QTest::currentTestFailed() || !error.isEmpty())
        return;
    QCOMPARE(options.request, request);
    QCOMPARE(options.ports.com1, com1);
    QCOMPARE(options.ports.com2, com2);
}

void TestCommandLine::plan_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("error");

    QTest::newRow("none") << QStringList() << QString() << QString();
    QTest::newRow("a file") << QStringList{QStringLiteral("--plan"), QStringLiteral("三号楼.csv")}
                            << QStringLiteral("三号楼.csv") << QString();
    QTest::newRow("after =, blanks trimmed")
        << QStringList{QStringLiteral("--plan= /tmp/plan.csv ")} << QStringLiteral("/tmp/plan.csv") << QString();
    QTest::newRow("file missing") << QStringList{QStringLiteral("--plan")} << QString() << QStringLiteral("--plan");
    QTest::newRow("file empty") << QStringList{QStringLiteral("--plan"), QStringLiteral(" ")} << QString()
                                << QStringLiteral("--plan needs a file");
}

void TestCommandLine::plan()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, plan);
    QFETCH(QString, error);

    CommandLineOptions options;
    parseExpecting(arguments, error, options);
    if (QTest::currentTestFailed() || !error.isEmpty())
        return;
    QCOMPARE(options.plan, plan);
}

// missing means missingDisplay should return its fixed sentence; otherwise it should return an
// empty string.
void TestCommandLine::display_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("missing");

    QTest::newRow("nothing set") << QStringList() << true;
    QTest::newRow("X11") << QStringList{QStringLiteral("DISPLAY=:0")} << false;
    QTest::newRow("Wayland") << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")} << false;
    QTest::newRow("DISPLAY empty") << QStringList{QStringLiteral("DISPLAY=")} << true;
    // Naming offscreen, with or without options after its colon, or vnc, takes away the need for
    // DISPLAY and WAYLAND_DISPLAY.
    QTest::newRow("offscreen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")} << false;
    QTest::newRow("offscreen with options")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen:fontengine=freetype")} << false;
    QTest::newRow("VNC") << QStringList{QStringLiteral("QT_QPA_PLATFORM=vnc")} << false;
    // Naming xcb still needs DISPLAY; with a list separated by ';' the rows expect a display to be
    // needed only when no entry can do without, so "xcb;minimal" passes while "wayland-egl;xcb"
    // does not.
    QTest::newRow("X11 asked for") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << true;
    QTest::newRow("Wayland then X11") << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland-egl;xcb")} << true;
    QTest::newRow("X11, else minimal") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb;minimal")} << false;
    QTest::newRow("platform empty") << QStringList{QStringLiteral("QT_QPA_PLATFORM=")} << true;
}

void TestCommandLine::display()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, missing);

    const QString verdict = missingDisplay(environmentOf(environment));
    QCOMPARE(verdict,
             missing ? QStringLiteral("no graphical display (DISPLAY and WAYLAND_DISPLAY are not set)") : QString());
}

// The program itself, started with nothing in its environment but what the
// row gives: what it prints and how it ends.
void TestCommandLine::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");

    const QStringList noDisplay;
    const QStringList offscreen{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    const QStringList x11{QStringLiteral("DISPLAY=:99")};
    const QString none;
    // Help and version succeed with no display at all; for help the row checks only that the usage
    // mentions "--com1 <device>".
    QTest::newRow("help without a display")
        << QStringList{QStringLiteral("--help")} << noDisplay << 0 << QStringLiteral("--com1 <device>") << none;
    // SPEAKER_ADDRESS_VERSION is pasted into the literal, so the expected line follows the build's
    // version.
    QTest::newRow("version without a display")
        << QStringList{QStringLiteral("-v")} << noDisplay << 0
        << QStringLiteral("speaker-address " SPEAKER_ADDRESS_VERSION "\n") << none;
    // A bad command line ends with status 2 whatever the display, so these rows show the arguments
    // are judged before the display is.
    QTest::newRow("unknown option without a display")
        << QStringList{QStringLiteral("--bogus")} << noDisplay << 2 << none << QStringLiteral("'bogus'");
    QTest::newRow("unknown option offscreen")
        << QStringList{QStringLiteral("--bogus")} << offscreen << 2 << none << QStringLiteral("'bogus'");
    QTest::newRow("stray argument on X11")
        << QStringList{QStringLiteral("COM2")} << x11 << 2 << none << QStringLiteral("'COM2'");
#ifdef Q_OS_WIN
    const QStringList oneDeviceTwice{QStringLiteral("--com1=com3"), QStringLiteral("--com2=COM3")};
    const QString sameDevice = QStringLiteral("--com1 and --com2 name the same device: 'COM3'.");
#else
    const QStringList oneDeviceTwice{QStringLiteral("--com1=ttyUSB0"), QStringLiteral("--com2=/dev/ttyUSB0")};
    const QString sameDevice = QStringLiteral("--com1 and --com2 name the same device: '/dev/ttyUSB0'.");
#endif
    QTest::newRow("one device for both ports offscreen") << oneDeviceTwice << offscreen << 2 << none << sameDevice;
    QTest::newRow("empty device offscreen") << QStringList{QStringLiteral("--com1="), QStringLiteral("--com2=x")}
                                            << offscreen << 2 << none << QStringLiteral("--com1 needs a device");
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The display rows, kept to Unix other than macOS, end with status 1, set apart from the
    // status 2 of a bad command line.
    const QString noDisplayError = QStringLiteral("no graphical display (DISPLAY and WAYLAND_DISPLAY are not set)");
    QTest::newRow("no display") << QStringList() << noDisplay << 1 << none << noDisplayError;
    // A valid device does not get the program past a missing display.
    QTest::newRow("no display, a device given") << QStringList{QStringLiteral("--com1"), QStringLiteral("/dev/ttyUSB0")}
                                                << noDisplay << 1 << none << noDisplayError;
    QTest::newRow("X11 asked for without a display")
        << QStringList() << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << 1 << none << noDisplayError;
    // No X server answers on display 4093 (nor does any Wayland compositor
    // by that name): Qt would abort.
    QTest::newRow("a display with no server")
        << QStringList() << QStringList{QStringLiteral("DISPLAY=:4093")} << 1 << none
        << QStringLiteral("cannot show a window on the graphical display (DISPLAY=:4093)");
    // Only the parenthesised part is checked, so the row holds whichever way the sentence before
    // it is worded.
    QTest::newRow("Wayland named, not there")
        << QStringList{QStringLiteral("--com1"), QStringLiteral("/dev/ttyUSB0")}
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=speaker-address-test-4093")} << 1 << none
        << QStringLiteral("(WAYLAND_DISPLAY=speaker-address-test-4093)");
#endif
}

void TestCommandLine::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);

    // The sanitizers' settings are no display's business; they keep their
    // suppressions in the child too.
    QProcessEnvironment childEnvironment = environmentOf(environment);
    // endsWith catches ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS and the like, each copied over
    // the row's environment unchanged.
    const QProcessEnvironment ours = QProcessEnvironment::systemEnvironment();
    for (const QString &name : ours.keys()) {
        if (name.endsWith(QStringLiteral("SAN_OPTIONS")))
            childEnvironment.insert(name, ours.value(name));
    }

    QProcess program;
    program.setProcessEnvironment(childEnvironment);
    // SPEAKER_ADDRESS is a string literal naming the program to run; the arguments reach it as
    // given, without a shell.
    program.start(QStringLiteral(SPEAKER_ADDRESS), arguments);
    // Ten seconds at most; a program that hangs on a display fails here rather than stalling the
    // run.
    QVERIFY(program.waitForFinished(10000));
    // NormalExit rules out a crash or abort, so a display failure has to be reported and returned
    // from, not die inside Qt.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);

    // Windows ends the lines of a console's text with CR LF.
    const auto text = [](const QByteArray &bytes) {
        // Decoded in the local encoding first; the version row ends in "\n" and would not match a
        // trailing "\r\n" without the replacement.
        return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    const QString printed = text(program.readAllStandardOutput());
    const QString complaint = text(program.readAllStandardError());
    QCOMPARE(program.exitCode(), status);
    // An empty output column demands silence on standard output, not just any text.
    if (output.isEmpty())
        QCOMPARE(printed, QString());
    else
        QVERIFY2(printed.contains(output), qPrintable(printed));
    // An empty error column demands nothing at all on standard error, not even a warning from Qt.
    if (error.isEmpty()) {
        QCOMPARE(complaint, QString());
        return;
    }
    // One line, the program's name first.
    QVERIFY2(complaint.startsWith(QStringLiteral("speaker-address: ")) && complaint.count(u'\n') == 1
                 && complaint.endsWith(u'\n') && complaint.contains(error),
             qPrintable(complaint));
}

// The expected order is DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, whatever order the row sets
// them in; an empty one is left out, and with none left the text says so.
void TestCommandLine::unreachableDisplayIsNamed_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("line");

    const QString prefix = QStringLiteral("cannot show a window on the graphical display ");
    QTest::newRow("X11") << QStringList{QStringLiteral("DISPLAY=:99")} << prefix + QStringLiteral("(DISPLAY=:99)");
    QTest::newRow("everything named")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=wayland-1"),
                       QStringLiteral("DISPLAY=:0")}
        << prefix + QStringLiteral("(DISPLAY=:0, WAYLAND_DISPLAY=wayland-1, QT_QPA_PLATFORM=wayland)");
    QTest::newRow("DISPLAY empty, a platform named")
        << QStringList{QStringLiteral("DISPLAY="), QStringLiteral("QT_QPA_PLATFORM=eglfs")}
        << prefix + QStringLiteral("(QT_QPA_PLATFORM=eglfs)");
    QTest::newRow("nothing named") << QStringList() << prefix + QStringLiteral("(no display named)");
}

void TestCommandLine::unreachableDisplayIsNamed()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, line);

    QCOMPARE(unreachableDisplay(environmentOf(environment)), line);
}

namespace {

// A plain function cannot carry a capture, so catchMessage records into this file-level list.
QStringList caught;

// Keeps the category and text of each message and ignores its type; a message with no category of
// its own arrives as "default".
void catchMessage(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    caught.append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
}

} // namespace

// What Qt says while the platform starts waits, so that a failure is one
// line alone; once started, it is said as it would have been.
void TestCommandLine::messagesHeldWhileStartingFollowOnceStarted()
{
    caught.clear();
    // The previous handler is kept, to be put back once the held messages have been checked.
    const QtMessageHandler testsOwn = qInstallMessageHandler(catchMessage);
    const QLoggingCategory platform("qt.qpa.test");
    {
        PlatformStart start(QStringLiteral("unused"), 1);
        qWarning("first");
        qCInfo(platform) << "second";
        // Nothing has reached the handler yet: both messages are held.
        QCOMPARE(caught, QStringList());
        // started() passes on the held messages in the order they were logged, each under its own
        // category.
        start.started();
        QCOMPARE(caught, (QStringList{QStringLiteral("default: first"), QStringLiteral("qt.qpa.test: second")}));
        qWarning("after");
    }
    qInstallMessageHandler(testsOwn);
    // Three, not five: leaving the block passed nothing on a second time, and "after" went
    // straight through.
    QCOMPARE(caught.size(), qsizetype(3));
    QCOMPARE(caught.last(), QStringLiteral("default: after"));
}

// Builds a QCoreApplication only, so none of these tests needs a display of its own.
QTEST_GUILESS_MAIN(TestCommandLine)
// Windows draws the window's fonts with FreeType, as Linux does, unless the
// user names a platform; elsewhere Qt chooses.
void TestCommandLine::defaultPlatform_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("platform");

#ifdef Q_OS_WIN
    const QString freeType = QStringLiteral("windows:fontengine=freetype");
#else
    const QString freeType;
#endif
    QTest::newRow("none named") << QStringList() << freeType;
    QTest::newRow("named empty") << QStringList{QStringLiteral("QT_QPA_PLATFORM=")} << freeType;
    // Any platform the user names, with its own options, leaves the result empty so that it is not
    // overridden.
    QTest::newRow("named by the user") << QStringList{QStringLiteral("QT_QPA_PLATFORM=windows:fontengine=gdi")}
                                       << QString();
    QTest::newRow("offscreen") << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")} << QString();
}

void TestCommandLine::defaultPlatform()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, platform);

    // The :: prefix reaches the free function, which the member slot of the same name would
    // otherwise hide.
    QCOMPARE(::defaultPlatform(environmentOf(environment)), platform);
}

#include "tst_commandline.moc"
