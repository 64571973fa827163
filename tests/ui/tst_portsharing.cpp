// SPDX-License-Identifier: MIT

#include "foreignlock.h"
#include "lockfile.h"
#include "messageboxanswerer.h"
#include "readfile.h"
#include "window.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// One line, one program: the window against another serial program's lock
// and against a second copy of itself, with pseudo-terminals as the line.
class TestPortSharing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heldThroughAClassicLockIsRefused();
    void openedThroughALinkLocksTheRealDevice();
    void secondCopyThroughALinkIsRefused();
};

namespace {

// The program itself, with COM1 on the device and opened; "open" or
// "closed" as it says.
struct OpenedProgram {
    QTemporaryDir home;
    QProcess process;

    explicit OpenedProgram(const QString &device)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(OPENED_PROGRAM), {QStringLiteral("--com1"), device});
    }
    ~OpenedProgram()
    {
        process.terminate();
        process.waitForFinished();
    }
    OpenedProgram(const OpenedProgram &) = delete;
    OpenedProgram &operator=(const OpenedProgram &) = delete;

    QByteArray said() { return process.waitForReadyRead(10000) ? process.readLine().trimmed() : QByteArray(); }
};

QString firstDetail(const MessageBoxAnswerer &boxes)
{
    return boxes.boxes.isEmpty() ? QString() : boxes.boxes[0].informativeText.section(u'\n', 0, 0);
}

} // namespace

// Qt alone would take a lock without a program's name for a stale one and
// write over it: the other program would lose its line.
void TestPortSharing::heldThroughAClassicLockIsRefused()
{
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(other.waitForStarted());
    Pty line;
    const ForeignLock lock(line.slavePath(), lockContent(LockForm::Classic, other.processId()));
    QCOMPARE(readFile(lock.file()), lock.content());
    const QDateTime written = QFileInfo(lock.file()).lastModified();

    Window window(PortMap{line.slavePath(), QString()});
    MessageBoxAnswerer boxes;
    window.clickPort(Port::Com1);

    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(firstDetail(boxes),
             line.slavePath() + QStringLiteral(": 已被其他程序占用（进程号 %1）").arg(other.processId()));
    window.verifyPortsClosed();
    QCOMPARE(readFile(lock.file()), lock.content());
    QCOMPARE(QFileInfo(lock.file()).lastModified(), written);
    other.kill();
    other.waitForFinished();
}

// The program, started on a link as on a /dev/serial/by-id/ name, locks the
// device as every other serial program names it.
void TestPortSharing::openedThroughALinkLocksTheRealDevice()
{
    Pty line;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0"));
    QVERIFY(QFile::link(line.slavePath(), link));
    const QString lock = QDir(qtLockFolder()).filePath(lockFileName(line.slavePath()));

    OpenedProgram program(link);
    QCOMPARE(program.said(), QByteArray("open"));
    QVERIFY(readFile(lock).startsWith(QByteArray::number(program.process.processId()) + '\n'));
    QVERIFY(!QFileInfo::exists(QDir(qtLockFolder()).filePath(lockFileName(link))));
}

void TestPortSharing::secondCopyThroughALinkIsRefused()
{
    Pty line;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("loudspeaker"));
    QVERIFY(QFile::link(line.slavePath(), link));
    OpenedProgram first(line.slavePath());
    QCOMPARE(first.said(), QByteArray("open"));

    Window second(PortMap{link, QString()});
    MessageBoxAnswerer boxes;
    second.clickPort(Port::Com1);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(firstDetail(boxes),
             link + QStringLiteral(": 已被其他程序占用（进程号 %1）").arg(first.process.processId()));
    second.verifyPortsClosed();
    second.confirm();
    QCOMPARE(line.readAll(), QByteArray());
}

QTEST_MAIN(TestPortSharing)
#include "tst_portsharing.moc"
