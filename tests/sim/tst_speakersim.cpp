// SPDX-License-Identifier: MIT

#include "addressframe.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

// The speaker-sim program as a user runs it: started, talked to through the
// device it prints, and ended by a signal.
class TestSpeakerSim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsFramesAndNoiseArrivingOnItsDevice();
    void keepsListeningWhenThePortIsReopened();
    void endsCleanlyOnSignal_data();
    void endsCleanlyOnSignal();
    void linkPathAlreadyTaken_data();
    void linkPathAlreadyTaken();
};

namespace {

// A running simulator, its --link in a directory of its own.
struct Simulator {
    // dir must stay declared before link, whose initializer calls dir.filePath.
    QTemporaryDir dir;
    QString link = dir.filePath(QStringLiteral("loudspeaker"));
    QProcess process;
    // Filled by start() from the first line the simulator prints.
    QString device;

    // Reading lines from standard output only leaves standard error whole for the tests that read
    // it at the end.
    Simulator() { process.setReadChannel(QProcess::StandardOutput); }

    ~Simulator()
    {
        // Kills a simulator still running so a failed check leaves no process behind.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Waits for both ready lines, takes the device path after the prompt, and checks that --link
    // points at that device.
    void start()
    {
        process.start(QStringLiteral(SPEAKER_SIM), {QStringLiteral("--link"), link});
        const QStringList ready = lines(2);
        QCOMPARE(ready.size(), 2);
        const QString prompt = QStringLiteral("Virtual loudspeaker ready: speaker-address --com1 ");
        QVERIFY2(ready[0].startsWith(prompt), qPrintable(ready[0]));
        device = ready[0].mid(prompt.size());
        QCOMPARE(ready[1], QStringLiteral("Linked from ") + link);
        QCOMPARE(QFileInfo(link).symLinkTarget(), device);
    }

    // The next lines of output, as many as come within the time.
    QStringList lines(int count, int timeoutMs = 3000)
    {
        QStringList read;
        // One deadline covers all the waits, so the timeout bounds the whole call, not each line.
        QDeadlineTimer deadline(timeoutMs);
        // Stops early when the time runs out, so callers compare the count they got; chopped(1)
        // drops the newline that readLine keeps.
        while (read.size() < count) {
            if (process.canReadLine())
                read << QString::fromUtf8(process.readLine()).chopped(1);
            else if (!process.waitForReadyRead(int(deadline.remainingTime())))
                break;
        }
        return read;
    }

    // kill() is used because QProcess only sends SIGTERM or SIGKILL, and these tests also need
    // SIGINT and SIGHUP.
    void end(int signal)
    {
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(3000));
    }
};

// A port that fails to open is still returned, closed, with a warning; callers check isOpen. The
// parent deletes it.
QSerialPort *openPort(const QString &path, QObject *parent)
{
    auto *port = new QSerialPort(path, parent);
    port->setBaudRate(4800);
    if (!port->open(QIODevice::ReadWrite))
        qWarning() << path << port->errorString();
    return port;
}

// Waiting until the bytes are written lets the next lines read be the answer to them.
void send(QSerialPort &port, const QByteArray &bytes)
{
    port.write(bytes);
    QVERIFY(port.waitForBytesWritten(1000));
}

} // namespace

void TestSpeakerSim::printsFramesAndNoiseArrivingOnItsDevice()
{
    Simulator sim;
    sim.start();

    // The line is set up before anyone opens the device.
    const int fd = ::open(QFile::encodeName(sim.device).constData(), O_RDWR | O_NOCTTY);
    // The raw descriptor with O_NOCTTY only reads the settings, before any QSerialPort configures
    // the line.
    QVERIFY(fd >= 0);
    termios line{};
    QCOMPARE(tcgetattr(fd, &line), 0);
    ::close(fd);
    QCOMPARE(cfgetispeed(&line), speed_t(B4800));
    // Expected: 4800 baud, 8 data bits, no parity, one stop bit, raw input without echo.
    QCOMPARE(line.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t(CS8));
    QCOMPARE(line.c_lflag & (ICANON | ECHO), tcflag_t(0));

    QObject owner;
    // Opened through the link, so the link must reach the same device.
    QSerialPort *port = openPort(sim.link, &owner);
    QVERIFY(port->isOpen());
    // A good frame for 12, two noise bytes and 12 with check 58 instead of 59 give three lines.
    send(*port, buildAddressFrame(12) + QByteArray::fromHex("0102") + QByteArray::fromHex("7f8caa58"));
    QCOMPARE(sim.lines(3), (QStringList{
                               QStringLiteral("7F 8C AA 59  address 12  ●○○○●●○○"),
                               QStringLiteral("01 02        invalid: noise"),
                               QStringLiteral("7F 8C AA 58  invalid: wrong check byte, 59 expected"),
                           }));

    // A frame cut off by the line going quiet is reported without waiting for more.
    send(*port, buildAddressFrame(127).left(2));
    // Only two bytes of the frame for 127 are sent, so the report must come from the line going
    // quiet.
    QCOMPARE(sim.lines(1), QStringList{QStringLiteral("7F FF        invalid: cut frame")});
}

void TestSpeakerSim::keepsListeningWhenThePortIsReopened()
{
    Simulator sim;
    sim.start();
    // Each pass opens a new port and closes it when owner is destroyed, so the simulator must
    // survive the close.
    for (const int number : {1, 126}) {
        QObject owner;
        QSerialPort *port = openPort(sim.device, &owner);
        QVERIFY(port->isOpen());
        send(*port, buildAddressFrame(quint8(number)));
        const QStringList got = sim.lines(1);
        QCOMPARE(got.size(), 1);
        QVERIFY2(got[0].contains(QStringLiteral("address %1 ").arg(number)), qPrintable(got[0]));
    }
    QCOMPARE(sim.process.state(), QProcess::Running);
}

void TestSpeakerSim::endsCleanlyOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("terminal closed") << int(SIGHUP);
}

void TestSpeakerSim::endsCleanlyOnSignal()
{
    QFETCH(int, signal);
    Simulator sim;
    sim.start();
    sim.end(signal);
    // Each of these signals must end the program with code 0, its link removed and nothing on
    // standard error.
    QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.process.exitCode(), 0);
    QVERIFY(!QFileInfo(sim.link).isSymLink());
    QCOMPARE(sim.process.readAllStandardError(), QByteArray());
}

void TestSpeakerSim::linkPathAlreadyTaken_data()
{
    QTest::addColumn<QString>("taken");
    QTest::addColumn<bool>("replaced");

    // Only the first row, a link into /dev/pts to a terminal that does not exist, may be replaced;
    // every other row must make the program exit with code 1 and leave the path as it was.
    QTest::newRow("stale link of an earlier run") << QStringLiteral("/dev/pts/no-such-terminal") << true;
    QTest::newRow("link into /dev/pts to what is there") << QStringLiteral("/dev/pts/ptmx") << false;
    QTest::newRow("link to another device") << QStringLiteral("/dev/null") << false;
    QTest::newRow("dangling link outside /dev/pts") << QStringLiteral("/tmp/no-such-file-here") << false;
    // An empty string stands for a regular file with content instead of a link.
    QTest::newRow("a file") << QString() << false;
}

void TestSpeakerSim::linkPathAlreadyTaken()
{
    QFETCH(QString, taken);
    QFETCH(bool, replaced);

    Simulator sim;
    if (taken.isEmpty()) {
        QFile file(sim.link);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    } else {
        QVERIFY(QFile::link(taken, sim.link));
    }

    if (replaced) {
        sim.start();
        sim.end(SIGTERM);
        QVERIFY(!QFileInfo(sim.link).isSymLink());
        return;
    }
    // Started directly, not through start(), because no ready lines come when the program refuses
    // the path.
    sim.process.start(QStringLiteral(SPEAKER_SIM), {QStringLiteral("--link"), sim.link});
    QVERIFY(sim.process.waitForFinished(3000));
    QCOMPARE(sim.process.exitCode(), 1);
    const QString why = QString::fromUtf8(sim.process.readAllStandardError());
    // The error message must name the path it refused.
    QVERIFY2(why.contains(sim.link), qPrintable(why));
    if (taken.isEmpty()) {
        QFile file(sim.link);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    } else {
        QCOMPARE(QFileInfo(sim.link).symLinkTarget(), taken);
    }
}

QTEST_GUILESS_MAIN(TestSpeakerSim)
#include "tst_speakersim.moc"
