// SPDX-License-Identifier: MIT

#include "lockfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

class TestLockFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheHolder_data();
    void readsTheHolder();
    void lockFileNamesTheHolder_data();
    void lockFileNamesTheHolder();
    void decidesWhoStandsInTheWay_data();
    void decidesWhoStandsInTheWay();
    void findsEachFolderOnce();
    void removesOnlyStaleLocks_data();
    void removesOnlyStaleLocks();
};

namespace {

// Builds the four raw bytes of a pid in host byte order, the binary form of a lock file's content.
QByteArray binary(qint32 pid)
{
    QByteArray bytes(4, '\0');
    qToUnaligned(pid, bytes.data());
    return bytes;
}

// Made-up process ids: Own is this process, Running is another live one and Gone has exited.
// Passing running() as the liveness check makes the results independent of which processes really
// exist.
constexpr qint64 Own = 100;
constexpr qint64 Running = 200;
constexpr qint64 Gone = 300;

// Only Own and Running count as alive; any other id counts as gone.
bool running(qint64 pid)
{
    return pid == Own || pid == Running;
}

DeviceLock lockOf(const QString &file, std::optional<qint64> pid)
{
    return DeviceLock{file, pid};
}

} // namespace

// Registers std::optional<qint64> so it can be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(std::optional<qint64>)

void TestLockFile::readsTheHolder_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<qint64>>("pid");

    // The expected results accept three forms: a blank-padded decimal at the start of the text,
    // ended by a newline, a blank or the end; Qt's form with the id alone on the first line; or
    // exactly four raw bytes. Empty, zero, negative and letter-bearing content give no pid.
    const std::optional<qint64> none;
    QTest::newRow("classic, ten digits") << QByteArray("      4242\n") << std::optional<qint64>(4242);
    QTest::newRow("classic, with the program and user after")
        << QByteArray("      4242 minicom root\n") << std::optional<qint64>(4242);
    QTest::newRow("classic, no newline") << QByteArray("4242") << std::optional<qint64>(4242);
    QTest::newRow("Qt's form: id, program, host and more")
        << QByteArray("4243\nminicom\nhost\n1f2e\n7a-b\n") << std::optional<qint64>(4243);
    QTest::newRow("binary, as older systems write it") << binary(4244) << std::optional<qint64>(4244);
    QTest::newRow("empty") << QByteArray() << none;
    QTest::newRow("blanks only") << QByteArray("          \n") << none;
    QTest::newRow("garbage") << QByteArray("locked\n") << none;
    QTest::newRow("digits run into letters") << QByteArray("42abc\n") << none;
    QTest::newRow("zero") << QByteArray("         0\n") << none;
    QTest::newRow("negative") << QByteArray("-4242\n") << none;
    // These four bytes are letters, and lockPid is expected not to read them as a binary id.
    QTest::newRow("four letters are no binary id") << QByteArray("abcd") << none;
    // A binary zero is refused just like a text zero.
    QTest::newRow("binary zero") << binary(0) << none;
}

void TestLockFile::readsTheHolder()
{
    QFETCH(QByteArray, content);
    QFETCH(std::optional<qint64>, pid);

    QCOMPARE(lockPid(content), pid);
}

void TestLockFile::lockFileNamesTheHolder_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("lockFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("pid");

    // lockHolder looks in each folder given for LCK.. plus the device's name. A path under /dev
    // loses that prefix and has its remaining slashes turned into underscores, so /dev/pts/3 gives
    // LCK..pts_3. A bare name such as ttyACM0 is used as it is. The result is 0 when no lock
    // matches or the lock names no pid.
    QTest::newRow("classic lock, pid padded") << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("LCK..ttyUSB0")
                                              << QByteArray("      4242\n") << qint64(4242);
    QTest::newRow("Qt's lock, pid, program and host")
        << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("LCK..ttyUSB0") << QByteArray("4243\nminicom\nhost\n")
        << qint64(4243);
    QTest::newRow("device in a folder of /dev")
        << QStringLiteral("/dev/pts/3") << QStringLiteral("LCK..pts_3") << QByteArray("17\n") << qint64(17);
    QTest::newRow("device given by name")
        << QStringLiteral("ttyACM0") << QStringLiteral("LCK..ttyACM0") << QByteArray("18\n") << qint64(18);
    // The only lock belongs to ttyUSB0, so it does not hold ttyUSB1.
    QTest::newRow("another device's lock")
        << QStringLiteral("/dev/ttyUSB1") << QStringLiteral("LCK..ttyUSB0") << QByteArray("4242\n") << qint64(0);
    QTest::newRow("no pid in it") << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("LCK..ttyUSB0")
                                  << QByteArray("locked\n") << qint64(0);
}

void TestLockFile::lockFileNamesTheHolder()
{
    QFETCH(QString, device);
    QFETCH(QString, lockFile);
    QFETCH(QByteArray, content);
    QFETCH(qint64, pid);

    // The empty folder is searched first, so the lookup must move past a folder without the lock
    // to find it in the second.
    QTemporaryDir empty;
    QTemporaryDir locks;
    QFile file(locks.filePath(lockFile));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QCOMPARE(lockHolder(device, {empty.path(), locks.path()}), pid);
}

// The file of the lock that keeps this process out, or empty when none does.
void TestLockFile::decidesWhoStandsInTheWay_data()
{
    QTest::addColumn<QList<DeviceLock>>("locks");
    QTest::addColumn<QString>("blocking");

    const QString a = QStringLiteral("/var/lock/LCK..ttyUSB0");
    const QString b = QStringLiteral("/var/spool/uucp/LCK..ttyUSB0");
    QTest::newRow("no lock") << QList<DeviceLock>{} << QString();
    QTest::newRow("another running program") << QList<DeviceLock>{lockOf(a, Running)} << a;
    QTest::newRow("a program that is gone") << QList<DeviceLock>{lockOf(a, Gone)} << QString();
    QTest::newRow("this program") << QList<DeviceLock>{lockOf(a, Own)} << QString();
    // A lock whose holder can't be read can't be shown to be stale, so it blocks.
    QTest::newRow("no program named") << QList<DeviceLock>{lockOf(a, std::nullopt)} << a;
    // Locks are taken in list order. Stale and own locks are passed over, and the first that
    // blocks is returned.
    QTest::newRow("a stale lock, then a live one elsewhere")
        << QList<DeviceLock>{lockOf(a, Gone), lockOf(b, Running)} << b;
    QTest::newRow("own, then an unreadable one") << QList<DeviceLock>{lockOf(a, Own), lockOf(b, std::nullopt)} << b;
}

void TestLockFile::decidesWhoStandsInTheWay()
{
    QFETCH(QList<DeviceLock>, locks);
    QFETCH(QString, blocking);

    // blockingLock receives this process's id, to skip its own locks, and the check for which ids
    // are still running.
    const std::optional<DeviceLock> found = blockingLock(locks, Own, running);
    QCOMPARE(found ? found->file : QString(), blocking);
}

// /var/lock is a link to /run/lock on many systems: the lock there is one
// lock, not two.
void TestLockFile::findsEachFolderOnce()
{
#ifndef Q_OS_UNIX
    QSKIP("lock files are a UNIX matter");
#endif
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("run-lock"));
    const QString linked = dir.filePath(QStringLiteral("var-lock"));
    QVERIFY(QDir().mkpath(real));
    // var-lock is a symbolic link to run-lock, so both paths reach the same lock file.
    QVERIFY(QFile::link(real, linked));
    QFile file(QDir(real).filePath(QStringLiteral("LCK..ttyUSB0")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("      4242\n");
    file.close();

    // The folders are the link, a folder that doesn't exist and the real folder. The missing one
    // adds nothing, and the real one repeats the link's folder, so one lock is expected. It keeps
    // the path of the first folder listed, the link.
    const QList<DeviceLock> locks =
        deviceLocks(QStringLiteral("/dev/ttyUSB0"), {linked, dir.filePath(QStringLiteral("missing")), real});
    QCOMPARE(locks.size(), qsizetype(1));
    QCOMPARE(locks[0].file, QDir(linked).filePath(QStringLiteral("LCK..ttyUSB0")));
    QCOMPARE(locks[0].pid, std::optional<qint64>(4242));
}

// Each row writes a lock file that was read as naming a process (the pid
// column) and may have changed since (the content column): it goes only
// when the process it still names is gone, whatever the lock's form.
void TestLockFile::removesOnlyStaleLocks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<qint64>>("pid");
    QTest::addColumn<bool>("removed");

    // Pads Gone to ten characters with leading blanks, as in the classic form.
    const QByteArray gone = QByteArray::number(Gone).rightJustified(10, ' ');
    QTest::newRow("binary, a process that is gone") << binary(Gone) << std::optional<qint64>(Gone) << true;
    QTest::newRow("classic with the program's name, gone") << gone + " minicom root\n"
                                                           << std::optional<qint64>(Gone) << true;
    QTest::newRow("Qt's form, gone") << QByteArray::number(Gone) + "\nminicom\nhost\n"
                                     << std::optional<qint64>(Gone) << true;
    QTest::newRow("binary, a running process") << binary(Running) << std::optional<qint64>(Running) << false;
    QTest::newRow("this process's own") << binary(Own) << std::optional<qint64>(Own) << false;
    QTest::newRow("names no process") << QByteArray("locked\n") << std::optional<qint64>() << false;
    // The pid was read as Gone, but the file now names Running. removeIfStale must go by the
    // current content, so the file stays.
    QTest::newRow("a running process's since it was read") << QByteArray::number(Running).rightJustified(10, ' ') + '\n'
                                                           << std::optional<qint64>(Gone) << false;
}

void TestLockFile::removesOnlyStaleLocks()
{
    QFETCH(QByteArray, content);
    QFETCH(std::optional<qint64>, pid);
    QFETCH(bool, removed);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("LCK..ttyUSB0"));
    QFile write(file);
    QVERIFY(write.open(QIODevice::WriteOnly));
    write.write(content);
    write.close();

    // removeIfStale returns true only when it deleted the file, and it uses the same liveness
    // check as the other tests.
    QCOMPARE(removeIfStale(lockOf(file, pid), running), removed);
    // The file must be gone exactly when removal is reported.
    QCOMPARE(QFileInfo::exists(file), !removed);
    // Nor is the guard against two programs removing it at once left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), removed ? QStringList() : QStringList{file.section(u'/', -1)});
}

QTEST_GUILESS_MAIN(TestLockFile)
#include "tst_lockfile.moc"
