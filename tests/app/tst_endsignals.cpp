// SPDX-License-Identifier: MIT

#include "lockfile.h"
#include "pseudoterminal.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The program ended by a signal, as by a logout or kill, while a port is
// open: the port is released as when the window is closed.
class TestEndSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portIsReleased_data();
    void portIsReleased();
};

namespace {

// Passes only when the line's four flag words and both speeds match the snapshot taken before the
// program opened the line.
void verifySameLine(const termios &after, const termios &before)
{
    QCOMPARE(after.c_iflag, before.c_iflag);
    QCOMPARE(after.c_oflag, before.c_oflag);
    QCOMPARE(after.c_cflag, before.c_cflag);
    QCOMPARE(after.c_lflag, before.c_lflag);
    QCOMPARE(cfgetospeed(&after), cfgetospeed(&before));
    QCOMPARE(cfgetispeed(&after), cfgetispeed(&before));
}

} // namespace

void TestEndSignals::portIsReleased_data()
{
    QTest::addColumn<int>("signal");
    // Each row sends one of the signals a desktop, terminal or kill command uses to end a program,
    // and all three must lead to the same clean exit.
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("session closed") << int(SIGHUP);
}

void TestEndSignals::portIsReleased()
{
    QFETCH(int, signal);

    const Pty line;
    QVERIFY(line.isValid());
    // Taken before the program starts, so that the last comparison shows the program put back what
    // it found.
    const termios before = line.slaveSettings();

    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A fresh config folder for each run, so no settings saved by an earlier run or by the user
    // change how the program opens the port.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(OPENED_PROGRAM), {QStringLiteral("--com1"), line.slavePath()});
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForReadyRead(10000));
    // The program prints "open" once the port is open; a signal sent earlier could end it before
    // it holds the lock or has changed the line.
    QCOMPARE(program.readLine().trimmed(), QByteArray("open"));

    QCOMPARE(lockHolder(line.slavePath()), program.processId());
    // Proves the program holds the lock and has applied its own speed, so the restore checked
    // below has something to undo.
    QCOMPARE(cfgetospeed(&static_cast<const termios &>(line.slaveSettings())), speed_t(B4800));

    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(10000));
    // QProcess reports CrashExit for a process ended by the signal itself, so NormalExit with code
    // 0 means the program caught the signal and shut down on its own.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(lockHolder(line.slavePath()), 0);
    verifySameLine(line.slaveSettings(), before);
}

QTEST_GUILESS_MAIN(TestEndSignals)
#include "tst_endsignals.moc"
