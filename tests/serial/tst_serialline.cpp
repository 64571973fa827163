#include "addressframe.h"
#include "portfailuredetails.h"
#include "pseudoterminal.h"
#include "serialline.h"
#include "unavailabledevice.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#endif
#ifdef UNDER_ADDRESS_SANITIZER
// From the sanitizers' allocator_interface.h, which GCC does not install.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(LineSettings)

namespace {

// What the program holds in memory: its resident memory, except under
// AddressSanitizer, which keeps freed memory back for a while so that
// resident memory grows by what was freed too; there its own count of the
// heap in use is what the program holds.
qint64 heldKiB()
{
#ifdef UNDER_ADDRESS_SANITIZER
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
#endif
}

qint64 cpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
           + usage.ru_stime.tv_usec;
}

// A line on a pseudo-terminal, opened as the loudspeakers' bus.
struct OpenLine {
    Pty pty;
    SerialLine line;

    bool open() { return !line.open(pty.slavePath(), SpeakerBus).has_value(); }
};

// Run in a child process: becomes the user "nobody" if asked to, tries to
// open the device and says what the window would be told, as text: whether
// access was denied, then the details.
QByteArray openAsChild(const QString &device, bool asNobody)
{
    if (asNobody) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody)
            return "there is no user nobody";
        if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
            return "could not become nobody";
    }
    SerialLine line;
    const std::optional<PortFailure> opened = line.open(device, SpeakerBus);
    if (!opened)
        return "the port opened";
    const PortFailure &failure = *opened;
    const bool denied = failure.kind == PortFailure::Kind::AccessDenied;
    return (denied ? "access denied\n" : "access not denied\n") + portFailureDetails(failure, {}).toUtf8();
}

// What openAsChild says, run in a child process so that it may drop root.
QByteArray reportOfChild(const QString &device, bool asNobody)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray report = openAsChild(device, asNobody);
        const bool written = ::write(channel[1], report.constData(), size_t(report.size())) == report.size();
        // Nothing of the parent's test may run again in the child.
        _exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[4096];
    ssize_t n = 0;
    while (child > 0 && (n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child failed";
    return report;
}

} // namespace

class TestSerialLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithLineSettings_data();
    void opensWithLineSettings();
    void unavailablePortStaysClosed_data();
    void unavailablePortStaysClosed();
    void deniedDeviceAsksToJoinDialout();
    void floodDoesNotGrowMemory();
    void floodDoesNotBlockTheNextWrite();
    void stalledLineNeverSendsTheFailedFrame();
    void vanishedDeviceClosesOnceWithoutSpinning();
    void writeToVanishedDeviceReportsTheLoss();
};

void TestSerialLine::opensWithLineSettings_data()
{
    QTest::addColumn<LineSettings>("settings");
    QTest::addColumn<speed_t>("speed");

    QTest::newRow("4800 8N1, the loudspeakers' bus")
        << LineSettings{4800, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop} << speed_t(B4800);
    QTest::newRow("9600 7E2") << LineSettings{9600, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop}
                              << speed_t(B9600);
    QTest::newRow("1200 5O1") << LineSettings{1200, QSerialPort::OddParity, QSerialPort::Data5, QSerialPort::OneStop}
                              << speed_t(B1200);
}

// The pseudo-terminal keeps the speed, the stop bits, the flow control and
// odd parity's flag; it forces 8 bits and clears the parity flag whatever it
// is told, so it cannot show those.
void TestSerialLine::opensWithLineSettings()
{
    QFETCH(LineSettings, settings);
    QFETCH(speed_t, speed);

    Pty pty;
    QVERIFY(pty.isValid());
    SerialLine line;
    QVERIFY(!line.open(pty.slavePath(), settings));
    QVERIFY(line.isOpen());
    QCOMPARE(line.device(), pty.slavePath());

    const termios set = pty.slaveSettings();
    QCOMPARE(cfgetospeed(&set), speed);
    QCOMPARE(cfgetispeed(&set), speed);
    QCOMPARE(bool(set.c_cflag & CSTOPB), settings.stopBits == QSerialPort::TwoStop);
    QCOMPARE(bool(set.c_cflag & PARODD), settings.parity == QSerialPort::OddParity);
    QCOMPARE(set.c_cflag & CRTSCTS, tcflag_t(0));
    QCOMPARE(set.c_iflag & (IXON | IXOFF), tcflag_t(0));

    const QByteArray frame = QByteArray::fromHex("7F8CAA59");
    QCOMPARE(line.write(frame), SerialLine::WriteResult::Sent);
    QCOMPARE(pty.read(int(frame.size())), frame);
    QCOMPARE(pty.pending(), QByteArray());

    line.close();
    QVERIFY(!line.isOpen());
    QCOMPARE(line.device(), QString());
    QCOMPARE(line.write(frame), SerialLine::WriteResult::Failed);
    QCOMPARE(pty.readAll(), QByteArray());

    // Closing released the device: it opens again.
    QVERIFY(!line.open(pty.slavePath(), settings));
}

void TestSerialLine::unavailablePortStaysClosed_data()
{
    QTest::addColumn<UnavailableDevice::Kind>("kind");
    QTest::newRow("absent") << UnavailableDevice::Absent;
    QTest::newRow("held by another program") << UnavailableDevice::Busy;
}

void TestSerialLine::unavailablePortStaysClosed()
{
    QFETCH(UnavailableDevice::Kind, kind);

    const UnavailableDevice unavailable(kind);
    const QString device = unavailable.path();
    QVERIFY(!device.isEmpty());

    SerialLine line;
    const std::optional<PortFailure> opened = line.open(device, SpeakerBus);
    QVERIFY(opened);
    QVERIFY(!line.isOpen());
    const PortFailure &failure = *opened;
    QCOMPARE(failure.device, device);
    QVERIFY(!failure.reason.isEmpty());
    if (kind == UnavailableDevice::Absent) {
        QCOMPARE(failure.kind, PortFailure::Kind::Other);
        QCOMPARE(failure.holderPid, 0);
    } else {
        QCOMPARE(failure.kind, PortFailure::Kind::Busy);
        QCOMPARE(failure.holderPid, QCoreApplication::applicationPid());
    }
}

// A device that this user may not read and write: the failure says to join
// the dialout group. Root may open anything, so as root the device is set up
// as a serial device is (owner root, group dialout, 0660) and opened by a
// child that has become "nobody"; any other user cannot open it at mode 0.
void TestSerialLine::deniedDeviceAsksToJoinDialout()
{
    Pty pty;
    QVERIFY(pty.isValid());
    const QByteArray path = QFile::encodeName(pty.slavePath());
    const bool root = geteuid() == 0;
    if (root) {
        const group *dialout = getgrnam("dialout");
        QCOMPARE(chown(path.constData(), 0, dialout ? dialout->gr_gid : 0), 0);
        QCOMPARE(chmod(path.constData(), 0660), 0);
    } else {
        QCOMPARE(chmod(path.constData(), 0), 0);
    }

    const QStringList report = QString::fromUtf8(reportOfChild(pty.slavePath(), root)).split(u'\n');
    QVERIFY2(report.size() >= 3, qPrintable(report.join(u'\n')));
    QCOMPARE(report[0], QStringLiteral("access denied"));
    QVERIFY2(report[1].startsWith(pty.slavePath() + QStringLiteral(": ")), qPrintable(report[1]));
    QCOMPARE(report[2],
             QStringLiteral("请把当前用户加入 dialout 组（sudo usermod -aG dialout $USER），然后注销并重新登录。"));
}

void TestSerialLine::floodDoesNotGrowMemory()
{
    OpenLine port;
    QVERIFY(port.open());

    const QByteArray chunk(64 * 1024, '\x55');
    const qint64 target = 16 * 1024 * 1024;
    const qint64 before = heldKiB();
    const QDeadlineTimer deadline(10000);
    qint64 flooded = 0;
    while (flooded < target && !deadline.hasExpired()) {
        flooded += port.pty.writeSome(chunk);
        QCoreApplication::processEvents();
    }
    QVERIFY2(flooded >= target, "the port kept taking what arrived");
    const qint64 growth = heldKiB() - before;
    QVERIFY2(growth < 2048, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
    QVERIFY(port.line.isOpen());
}

// A chattering line fills the input buffer between events; a write must
// still go out, without the input being discarded first.
void TestSerialLine::floodDoesNotBlockTheNextWrite()
{
    OpenLine port;
    QVERIFY(port.open());

    const QByteArray chunk(4096, '\x55');
    const auto fillLine = [&port, &chunk] {
        qint64 flooded = 0;
        while (port.pty.writeSome(chunk) == chunk.size())
            flooded += chunk.size();
        return flooded;
    };
    QVERIFY(fillLine() > SerialLine::InputBufferSize);
    QCoreApplication::processEvents();
    fillLine();

    const QByteArray frame = buildAddressFrame(127);
    QCOMPARE(port.line.write(frame), SerialLine::WriteResult::Sent);
    QCOMPARE(port.pty.read(int(frame.size())), frame);
}

// Nobody reads the line and it is full: the frame is not taken in time and
// is reported as failed. Once the line is read again, what was queued before
// arrives (as much as discarding the failed frame left of it), the failed
// frame never does, and the next frame goes out alone.
void TestSerialLine::stalledLineNeverSendsTheFailedFrame()
{
    OpenLine port;
    QVERIFY(port.open());
    const char filler = '\x55';
    const qint64 queued = port.pty.stall(filler);
    QVERIFY(queued > 0);

    QCOMPARE(port.line.write(buildAddressFrame(12)), SerialLine::WriteResult::Failed);
    QVERIFY(port.line.isOpen());

    const QByteArray drained = port.pty.drain();
    QVERIFY(drained.size() <= queued);
    const QByteArray notFiller = QByteArray(drained).removeIf([filler](char c) { return c == filler; });
    QCOMPARE(notFiller.toHex(' '), QByteArray());

    const QByteArray next = buildAddressFrame(127);
    QCOMPARE(port.line.write(next), SerialLine::WriteResult::Sent);
    QCOMPARE(port.pty.read(int(next.size())).toHex(' '), next.toHex(' '));
    QCOMPARE(port.pty.drain().toHex(' '), QByteArray());
}

void TestSerialLine::vanishedDeviceClosesOnceWithoutSpinning()
{
    OpenLine port;
    QVERIFY(port.open());
    QSignalSpy lost(&port.line, &SerialLine::lost);

    port.pty.closeMaster();
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!port.line.isOpen());

    const qint64 cpuBefore = cpuMicroseconds();
    QTest::qWait(300);
    const qint64 cpuUsed = cpuMicroseconds() - cpuBefore;
    QVERIFY2(cpuUsed < 100000, qPrintable(QStringLiteral("%1 us of CPU while idle").arg(cpuUsed)));
    QCOMPARE(lost.count(), 1);
}

// Found by the write itself: the result says so, and no separate signal
// reports the same loss again.
void TestSerialLine::writeToVanishedDeviceReportsTheLoss()
{
    OpenLine port;
    QVERIFY(port.open());
    QSignalSpy lost(&port.line, &SerialLine::lost);

    port.pty.closeMaster();
    QCOMPARE(port.line.write(buildAddressFrame(1)), SerialLine::WriteResult::PortLost);
    QVERIFY(!port.line.isOpen());
    QTest::qWait(50);
    QCOMPARE(lost.count(), 0);
}

QTEST_GUILESS_MAIN(TestSerialLine)
#include "tst_serialline.moc"
