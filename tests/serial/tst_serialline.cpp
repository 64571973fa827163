// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "foreignlock.h"
#include "lockfile.h"
#include "portfailuredetails.h"
#include "pseudoterminal.h"
#include "readfile.h"
#include "serialline.h"
#include "unavailabledevice.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(LineSettings)
Q_DECLARE_METATYPE(PortFailure::Kind)

enum class Holder { Running, Gone, ThisProgram };
Q_DECLARE_METATYPE(LockForm)
Q_DECLARE_METATYPE(Holder)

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

    bool open() { return !line.open(Port::Com2, pty.slavePath(), SpeakerBus).has_value(); }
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
    const std::optional<PortFailure> opened = line.open(Port::Com1, device, SpeakerBus);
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
    void foreignLocks_data();
    void foreignLocks();
    void lockIsNamedAfterTheRealDevice();
    void reasonsFoundBeforeTheOpen_data();
    void reasonsFoundBeforeTheOpen();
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
    QVERIFY(!line.open(Port::Com1, pty.slavePath(), settings));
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
    QCOMPARE(line.write(frame), SendOutcome::Sent);
    QCOMPARE(pty.read(int(frame.size())), frame);
    QCOMPARE(pty.pending(), QByteArray());

    line.close();
    QVERIFY(!line.isOpen());
    QCOMPARE(line.device(), QString());
    QCOMPARE(line.write(frame), SendOutcome::NotTaken);
    QCOMPARE(pty.readAll(), QByteArray());

    // Closing released the device: it opens again.
    QVERIFY(!line.open(Port::Com1, pty.slavePath(), settings));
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
    const std::optional<PortFailure> opened = line.open(Port::Com1, device, SpeakerBus);
    QVERIFY(opened);
    QVERIFY(!line.isOpen());
    const PortFailure &failure = *opened;
    QCOMPARE(failure.device, device);
    QVERIFY(!failure.reason.isEmpty());
    if (kind == UnavailableDevice::Absent) {
        QCOMPARE(failure.kind, PortFailure::Kind::Absent);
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

// Each row holds the pseudo-terminal with a lock file in Qt's own folder,
// as another program would; the program either stays off the line and
// leaves that file as it was, or takes the line, and the lock with it.
void TestSerialLine::foreignLocks_data()
{
    QTest::addColumn<LockForm>("form");
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Qt's form, a running program") << LockForm::Qt << Holder::Running << false;
    QTest::newRow("classic ten digits, a running program") << LockForm::Classic << Holder::Running << false;
    QTest::newRow("classic with the program's name, running") << LockForm::ClassicWithName << Holder::Running << false;
    QTest::newRow("binary id, a running program") << LockForm::Binary << Holder::Running << false;
    QTest::newRow("classic, a program that is gone: stale") << LockForm::Classic << Holder::Gone << true;
    QTest::newRow("classic with the program's name, gone: stale") << LockForm::ClassicWithName << Holder::Gone << true;
    QTest::newRow("binary id, a program that is gone: stale") << LockForm::Binary << Holder::Gone << true;
    QTest::newRow("Qt's form, a program that is gone: stale") << LockForm::Qt << Holder::Gone << true;
    QTest::newRow("classic, this program's own id") << LockForm::Classic << Holder::ThisProgram << true;
    QTest::newRow("garbage") << LockForm::Garbage << Holder::Running << false;
    QTest::newRow("empty, perhaps being written") << LockForm::Empty << Holder::Running << false;
}

void TestSerialLine::foreignLocks()
{
    QFETCH(LockForm, form);
    QFETCH(Holder, holder);
    QFETCH(bool, opens);

    QVERIFY2(!qtLockFolder().isEmpty(), "a lock folder this test may write to");
    QProcess other;
    other.start(QStringLiteral("sleep"), {holder == Holder::Gone ? QStringLiteral("0") : QStringLiteral("30")});
    QVERIFY(other.waitForStarted());
    const qint64 otherPid = other.processId();
    if (holder == Holder::Gone)
        QVERIFY(other.waitForFinished());
    const qint64 pid = holder == Holder::ThisProgram ? QCoreApplication::applicationPid() : otherPid;

    Pty pty;
    const ForeignLock lock(pty.slavePath(), lockContent(form, pid));
    QCOMPARE(readFile(lock.file()), lock.content());
    const QDateTime written = QFileInfo(lock.file()).lastModified();

    SerialLine line;
    const std::optional<PortFailure> failure = line.open(Port::Com1, pty.slavePath(), SpeakerBus);
    other.kill();
    other.waitForFinished();

    if (!opens) {
        QVERIFY(failure);
        QVERIFY(!line.isOpen());
        QCOMPARE(failure->kind, PortFailure::Kind::Busy);
        const bool named = form != LockForm::Garbage && form != LockForm::Empty;
        QCOMPARE(failure->holderPid, named ? pid : 0);
        QCOMPARE(failure->lockFile, named ? QString() : lock.file());
        QCOMPARE(readFile(lock.file()), lock.content());
        QCOMPARE(QFileInfo(lock.file()).lastModified(), written);
        return;
    }
    QVERIFY2(!failure, failure ? qPrintable(failure->reason) : "");
    QCOMPARE(line.write(buildAddressFrame(12)), SendOutcome::Sent);
    QCOMPARE(pty.read(4), buildAddressFrame(12));
    // Qt's lock took the stale one's place; it begins with this program's id.
    QVERIFY(readFile(lock.file()).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    line.close();
    QVERIFY(!QFileInfo::exists(lock.file()));
}

// Through a link, as /dev/serial/by-id/ leads to /dev/ttyUSB0: the lock is
// the one every other serial program looks for, and none is named after the
// link; the line still goes by the name it was given.
void TestSerialLine::lockIsNamedAfterTheRealDevice()
{
    const QString folder = qtLockFolder();
    QVERIFY(!folder.isEmpty());
    Pty pty;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"));
    QVERIFY(QFile::link(pty.slavePath(), link));

    SerialLine line;
    QVERIFY(!line.open(Port::Com1, link, SpeakerBus));
    QCOMPARE(line.device(), link);
    const QString lock = QDir(folder).filePath(lockFileName(pty.slavePath()));
    QVERIFY(readFile(lock).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(lockFileName(link))));
    line.close();
    QVERIFY(!QFileInfo::exists(lock));
}

// Found out before Qt is asked, which would call several of them a
// permission error: the failure's kind, and the system's words for it.
void TestSerialLine::reasonsFoundBeforeTheOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<PortFailure::Kind>("kind");
    QTest::addColumn<int>("error");

    const QString longName(300, u'a');
    QTest::newRow("absent") << QStringLiteral("ttyUSB9") << PortFailure::Kind::Absent << ENOENT;
    QTest::newRow("absent, a path of more than 250 characters")
        << QStringLiteral("aaaaaaaa/").repeated(30) + QStringLiteral("ttyUSB9") << PortFailure::Kind::Absent << ENOENT;
    QTest::newRow("a name longer than the system takes") << longName << PortFailure::Kind::NameTooLong << ENAMETOOLONG;
    QTest::newRow("a folder") << QStringLiteral("folder") << PortFailure::Kind::Directory << EISDIR;
    QTest::newRow("a plain file") << QStringLiteral("file") << PortFailure::Kind::NotSerial << ENOTTY;
    QTest::newRow("a device that is no serial line")
        << QStringLiteral("/dev/null") << PortFailure::Kind::NotSerial << ENOTTY;
    QTest::newRow("a device whose lock file could not be named")
        << QStringLiteral("device") << PortFailure::Kind::NameTooLong << ENAMETOOLONG;
}

void TestSerialLine::reasonsFoundBeforeTheOpen()
{
    QFETCH(QString, name);
    QFETCH(PortFailure::Kind, kind);
    QFETCH(int, error);

    // Names without a slash are made in a folder of the test's own, whose
    // long name makes a device's lock name too long.
    QTemporaryDir dir(QDir::temp().filePath(QString(240, u'd') + QStringLiteral("-XXXXXX")));
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    if (name == u"device") {
        if (geteuid() != 0)
            QSKIP("making a device takes root");
        QCOMPARE(mknod(QFile::encodeName(dir.filePath(name)).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const QString device = name.startsWith(u'/') ? name : dir.filePath(name);

    SerialLine line;
    const std::optional<PortFailure> failure = line.open(Port::Com1, device, SpeakerBus);
    QVERIFY(failure);
    QVERIFY(!line.isOpen());
    QCOMPARE(failure->device, device);
    QCOMPARE(failure->kind, kind);
    QCOMPARE(failure->reason, qt_error_string(error));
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
    QCOMPARE(port.line.write(frame), SendOutcome::Sent);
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

    QCOMPARE(port.line.write(buildAddressFrame(12)), SendOutcome::NotTaken);
    QVERIFY(port.line.isOpen());

    const QByteArray drained = port.pty.drain();
    QVERIFY(drained.size() <= queued);
    const QByteArray notFiller = QByteArray(drained).removeIf([filler](char c) { return c == filler; });
    QCOMPARE(notFiller.toHex(' '), QByteArray());

    const QByteArray next = buildAddressFrame(127);
    QCOMPARE(port.line.write(next), SendOutcome::Sent);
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
    QCOMPARE(port.line.port(), std::nullopt);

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
    QCOMPARE(port.line.port(), std::optional(Port::Com2));
    QSignalSpy lost(&port.line, &SerialLine::lost);

    port.pty.closeMaster();
    QCOMPARE(port.line.write(buildAddressFrame(1)), SendOutcome::PortLost);
    QVERIFY(!port.line.isOpen());
    QCOMPARE(port.line.port(), std::nullopt);
    QTest::qWait(50);
    QCOMPARE(lost.count(), 0);
}

QTEST_GUILESS_MAIN(TestSerialLine)
#include "tst_serialline.moc"
