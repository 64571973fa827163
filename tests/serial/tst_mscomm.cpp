/*
 * Checks MSComm against a pseudo-terminal. Opening with a settings string must set the slave's
 * speed and stop bits, turn off both kinds of flow control, pass a frame through unchanged and
 * release the device on close. Bad settings or port numbers are refused and keep the old values,
 * and an absent or busy device leaves the port closed with a failure naming it. Flood tests push
 * data in through the master between event-loop turns, and lost-device tests close the master and
 * count portLost signals and CPU time. Every MSComm here gets a lambda that maps any port number
 * to one device path.
 */
#include "addressframe.h"
#include "mscomm.h"
#include "pseudoterminal.h"
#include "unavailabledevice.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sys/resource.h>

namespace {

// Parses the VmRSS line of /proc/self/status, which is in kB: "VmRSS:   12345 kB" gives 12345
// after dropping the six-character tag, trimming and taking the first word. Returns -1 if the file
// cannot be opened or has no such line.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Total user plus system CPU time of the whole process in microseconds: 1 s user and 200000 µs
// system give 1200000.
qint64 cpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

// A port on a pseudo-terminal, mapped to COM1 and opened at 4800 8N1.
struct OpenPort {
    Pty pty;
    // The lambda captures this, not a copy of pty, so an OpenPort must stay where it was built. A
    // copy's comm would still reach the original's pty.
    MSComm comm{[this](int) { return pty.slavePath(); }};

    bool open()
    {
        comm.setCommPort(1);
        comm.setSettings(QStringLiteral("4800,n,8,1"));
        comm.setPortOpen(true);
        // Callers wrap this in QVERIFY before touching comm, so every later step runs on an open
        // port.
        return comm.portOpen();
    }
};

} // namespace

class TestMSComm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithLineSettings_data();
    void opensWithLineSettings();
    void refusesUnparsableSettings();
    void unavailablePortStaysClosed_data();
    void unavailablePortStaysClosed();
    void floodDoesNotGrowMemory();
    void floodDoesNotBlockTheNextWrite();
    void vanishedDeviceClosesOnceWithoutSpinning();
    void writeToVanishedDeviceReportsTheLoss();
};

void TestMSComm::opensWithLineSettings_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<speed_t>("speed");
    QTest::addColumn<tcflag_t>("characterSize");
    QTest::addColumn<bool>("parity");
    QTest::addColumn<bool>("twoStopBits");

    // Each row pairs a settings string with the termios values the slave must show afterwards.
    QTest::newRow("4800 8N1") << QStringLiteral("4800,n,8,1") << speed_t(B4800) << tcflag_t(CS8) << false << false;
    // A pseudo-terminal keeps baud and stop bits but forces 8 bits, no parity.
    QTest::newRow("9600 8N2") << QStringLiteral("9600,n,8,2") << speed_t(B9600) << tcflag_t(CS8) << false << true;
}

void TestMSComm::opensWithLineSettings()
{
    QFETCH(QString, settings);
    QFETCH(speed_t, speed);
    QFETCH(tcflag_t, characterSize);
    QFETCH(bool, parity);
    QFETCH(bool, twoStopBits);

    Pty pty;
    QVERIFY(pty.isValid());
    MSComm comm([&pty](int) { return pty.slavePath(); });
    QVERIFY(comm.setCommPort(1));
    QVERIFY(comm.setSettings(settings));
    comm.setPortOpen(true);
    QVERIFY(comm.portOpen());

    const termios line = pty.slaveSettings();
    QCOMPARE(cfgetospeed(&line), speed);
    QCOMPARE(cfgetispeed(&line), speed);
    QCOMPARE(line.c_cflag & CSIZE, characterSize);
    QCOMPARE(bool(line.c_cflag & PARENB), parity);
    QCOMPARE(bool(line.c_cflag & CSTOPB), twoStopBits);
    // Neither RTS/CTS nor XON/XOFF may be on, so nothing held back by flow control can stall a
    // write.
    QCOMPARE(line.c_cflag & CRTSCTS, tcflag_t(0));
    QCOMPARE(line.c_iflag & (IXON | IXOFF), tcflag_t(0));

    const QByteArray frame = buildAddressFrame(12);
    QCOMPARE(comm.output(frame), MSComm::WriteResult::Sent);
    // The whole frame must arrive on the master side as written, within the given wait.
    QCOMPARE(pty.read(64, 200), frame);

    comm.setPortOpen(false);
    QVERIFY(!comm.portOpen());
    // Once closed, output answers Failed and nothing reaches the line.
    QCOMPARE(comm.output(frame), MSComm::WriteResult::Failed);
    QCOMPARE(pty.readAll(), QByteArray());

    // Closing released the device: it opens again.
    comm.setPortOpen(true);
    QVERIFY(comm.portOpen());
}

void TestMSComm::refusesUnparsableSettings()
{
    // The lambda's empty path is never opened: this test only checks that a refused setter keeps
    // the earlier value. "fast" is no baud rate, so settings stay 4800,n,8,1 with baudRate 4800.
    // Port 3 is refused, so commPort still reads 1.
    MSComm comm([](int) { return QString(); });
    QVERIFY(comm.setSettings(QStringLiteral("4800,n,8,1")));
    QVERIFY(!comm.setSettings(QStringLiteral("fast,n,8,1")));
    QCOMPARE(comm.settings(), QStringLiteral("4800,n,8,1"));
    QCOMPARE(comm.lineSettings().baudRate, 4800);
    QVERIFY(!comm.setCommPort(3));
    QCOMPARE(comm.commPort(), 1);
}

void TestMSComm::unavailablePortStaysClosed_data()
{
    QTest::addColumn<UnavailableDevice::Kind>("kind");
    QTest::newRow("absent") << UnavailableDevice::Absent;
    QTest::newRow("held by another program") << UnavailableDevice::Busy;
}

void TestMSComm::unavailablePortStaysClosed()
{
    QFETCH(UnavailableDevice::Kind, kind);

    const UnavailableDevice unavailable(kind);
    const QString device = unavailable.path();
    QVERIFY(!device.isEmpty());

    MSComm comm([device](int) { return device; });
    comm.setSettings(QStringLiteral("4800,n,8,1"));
    comm.setPortOpen(true);
    QVERIFY(!comm.portOpen());
    const PortFailure failure = comm.openFailure();
    QCOMPARE(failure.device, device);
    QVERIFY(!failure.reason.isEmpty());
    if (kind == UnavailableDevice::Absent) {
        QCOMPARE(failure.kind, PortFailure::Kind::Other);
        QCOMPARE(failure.holderPid, 0);
    } else {
        // The busy device is held from inside this test process, so the holder reported is this
        // process's own pid.
        QCOMPARE(failure.kind, PortFailure::Kind::Busy);
        QCOMPARE(failure.holderPid, QCoreApplication::applicationPid());
    }
}

// Writes 16 MiB in 64 KiB chunks within 10 s, turning the event loop after each so MSComm can take
// in what arrived. Resident memory may grow by under 2048 KiB, an eighth of what was sent, and the
// port must stay open.
void TestMSComm::floodDoesNotGrowMemory()
{
    OpenPort port;
    QVERIFY(port.open());

    const QByteArray chunk(64 * 1024, '\x55');
    const qint64 target = 16 * 1024 * 1024;
    const qint64 before = residentKiB();
    const QDeadlineTimer deadline(10000);
    qint64 flooded = 0;
    while (flooded < target && !deadline.hasExpired()) {
        flooded += port.pty.writeSome(chunk);
        QCoreApplication::processEvents();
    }
    QVERIFY2(flooded >= target, "the port kept taking what arrived");
    const qint64 growth = residentKiB() - before;
    QVERIFY2(growth < 2048, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
    QVERIFY(port.comm.portOpen());
}

// A chattering line fills the input buffer between events; a write must
// still go out, without the input being discarded first.
void TestMSComm::floodDoesNotBlockTheNextWrite()
{
    OpenPort port;
    QVERIFY(port.open());

    const QByteArray chunk(4096, '\x55');
    // Writes 4096-byte chunks until the master takes less than a whole one, meaning the terminal
    // buffer is full, and counts only the whole chunks.
    const auto fillLine = [&port, &chunk] {
        qint64 flooded = 0;
        while (port.pty.writeSome(chunk) == chunk.size())
            flooded += chunk.size();
        return flooded;
    };
    // More than InputBufferSize must fit before the first event turn. After processEvents the line
    // is filled again, so the write below happens with input still pending.
    QVERIFY(fillLine() > MSComm::InputBufferSize);
    QCoreApplication::processEvents();
    fillLine();

    const QByteArray frame = buildAddressFrame(127);
    QCOMPARE(port.comm.output(frame), MSComm::WriteResult::Sent);
    QCOMPARE(port.pty.read(64, 500), frame);
}

// Closing the master ends the slave side. portLost must fire exactly once and the port must close.
// Over the next 300 ms the process may use under 100 ms of CPU, a third of the wait, and no second
// signal may come.
void TestMSComm::vanishedDeviceClosesOnceWithoutSpinning()
{
    OpenPort port;
    QVERIFY(port.open());
    QSignalSpy lost(&port.comm, &MSComm::portLost);

    port.pty.closeMaster();
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!port.comm.portOpen());

    const qint64 cpuBefore = cpuMicroseconds();
    QTest::qWait(300);
    const qint64 cpuUsed = cpuMicroseconds() - cpuBefore;
    QVERIFY2(cpuUsed < 100000, qPrintable(QStringLiteral("%1 us of CPU while idle").arg(cpuUsed)));
    QCOMPARE(lost.count(), 1);
}

// Found by the write itself: the result says so, and no separate signal
// reports the same loss again.
void TestMSComm::writeToVanishedDeviceReportsTheLoss()
{
    OpenPort port;
    QVERIFY(port.open());
    QSignalSpy lost(&port.comm, &MSComm::portLost);

    port.pty.closeMaster();
    QCOMPARE(port.comm.output(buildAddressFrame(1)), MSComm::WriteResult::PortLost);
    QVERIFY(!port.comm.portOpen());
    // The wait gives any queued portLost time to be delivered before the count is checked.
    QTest::qWait(50);
    QCOMPARE(lost.count(), 0);
}

// Supplies main with a QCoreApplication and no GUI; the .moc include below is needed because
// Q_OBJECT sits in a .cpp file.
QTEST_GUILESS_MAIN(TestMSComm)
#include "tst_mscomm.moc"
