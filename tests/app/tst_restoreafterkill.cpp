// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "pseudoterminal.h"
#include "readfile.h"
#include "recordfile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The installer's day with the real program on a pseudo-terminal: numbers
// sent, the power pulled (SIGKILL) with nothing closed properly, the program
// started again, the batch brought back and gone on with, and the record
// exported for a spreadsheet.
class TestRestoreAfterKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void batchComesBackAfterKill_data();
    void batchComesBackAfterKill();
    void twoCopiesShareOneRecord();
    void planProgressSurvivesKill();
};

namespace {

const QString sentText = QStringLiteral("    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。");
const QString repeatedText = sentText + QStringLiteral("注意，此音箱号码可能与前面音箱有重复!!!!!");

// The program on COM1, its data, settings and Documents folder in the test's
// folder.
class Program
{
public:
    Program(const QTemporaryDir &home, const Pty &line, const QStringList &more = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(DRIVEN_PROGRAM), QStringList{QStringLiteral("--com1"), line.slavePath()} + more);
    }

    // Ended as a desktop ends it, so that it takes its lock file with it:
    // a lock left behind would be met by a later test's pty of that number.
    ~Program()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The program's answer to one command.
    QString ask(const QString &command)
    {
        m_process.write(command.toUtf8() + '\n');
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(10000))
            return QStringLiteral("(no answer)");
        while (!m_process.canReadLine() && m_process.waitForReadyRead(1000)) {
        }
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }

    // Commands to work through at the program's own pace, as fast as it
    // can; their answers come later.
    void tell(const QStringList &commands) { m_process.write((commands.join(u'\n') + u'\n').toUtf8()); }

    QStringList answers(qsizetype count)
    {
        QStringList answers;
        while (answers.size() < count) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(10000))
                break;
            while (m_process.canReadLine())
                answers.append(QString::fromUtf8(m_process.readLine()).chopped(1));
        }
        return answers;
    }

    void pullThePower()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

QString listOf(const QList<int> &numbers)
{
    QString list;
    for (const int number : numbers)
        list += u' ' + QString::number(number);
    return list;
}

} // namespace

void TestRestoreAfterKill::batchComesBackAfterKill_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("5 12 5, then 12 again") << QList<int>{5, 12, 5} << 12;
    QList<int> twenty;
    for (int number = 1; number <= 20; ++number)
        twenty.append(number);
    QTest::newRow("twenty numbers, then 21") << twenty << 21;
}

void TestRestoreAfterKill::batchComesBackAfterKill()
{
    QFETCH(QList<int>, before);
    QFETCH(int, after);

    const Pty line;
    QVERIFY(line.isValid());
    const QTemporaryDir home;
    const QString recordFile = home.filePath(QStringLiteral("data/Tavro/speaker-address/record.csv"));
    {
        Program program(home, line);
        // Confirm with no port open: a box, and its button in Qt's Chinese.
        program.ask(QStringLiteral("send 5"));
        QCOMPARE(program.ask(QStringLiteral("buttons")), QStringLiteral("确定"));
        QCOMPARE(program.ask(QStringLiteral("open")), QStringLiteral("open"));
        QByteArray frames;
        QList<int> listed;
        for (const int number : before) {
            listed.append(number);
            QVERIFY(program.ask(QStringLiteral("send %1").arg(number)).endsWith(u'|' + listOf(listed)));
            frames += buildAddressFrame(static_cast<quint8>(number));
        }
        QCOMPARE(line.read(int(frames.size())), frames);
        program.pullThePower();
    }
    const QByteArray recordAtKill = readFile(recordFile);
    QCOMPARE(RecordFile::parse(recordAtKill).entries.size(), before.size());

    const QString name = QStringLiteral("COM1 %1，%2 起，%3 个号码")
                             .arg(line.slavePath(), RecordFile::parse(recordAtKill)
                                                        .entries.constFirst()
                                                        .batch.began.toString(QStringLiteral("M月d日 HH:mm")))
                             .arg(before.size());
    Program program(home, line);
    const QStringList restored = program.ask(QStringLiteral("menu 恢复上次批次")).split(u'|');
    QCOMPARE(restored.value(0),
             QStringLiteral("复制号码,导出记录…,恢复上次批次：%1,打开记录文件夹,打开工程计划…,导出交接表…,打印交接表…")
                 .arg(name));
    QCOMPARE(restored.value(1), QStringLiteral("    已恢复 %1。").arg(name));
    QCOMPARE(restored.value(2), listOf(before));

    QCOMPARE(program.ask(QStringLiteral("open")), QStringLiteral("open"));
    const bool repeat = before.contains(after);
    QCOMPARE(program.ask(QStringLiteral("send %1").arg(after)),
             (repeat ? repeatedText : sentText) + u'|' + listOf(before + QList<int>{after}));
    QCOMPARE(line.read(4), buildAddressFrame(static_cast<quint8>(after)));

    const QByteArray record = readFile(recordFile);
    QVERIFY(record.startsWith(recordAtKill));
    const RecordFile::Contents contents = RecordFile::parse(record);
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(contents.entries.size(), before.size() + 1);
    QCOMPARE(contents.entries.last().number, after);
    QCOMPARE(contents.entries.last().outcome, repeat ? SendOutcome::Repeated : SendOutcome::Sent);
    QCOMPARE(contents.entries.last().batch, contents.entries.first().batch);

    // For the handover: every row, Chinese intact for a spreadsheet.
    const QString exported = home.filePath(QStringLiteral("交接.csv"));
    QCOMPARE(program.ask(QStringLiteral("export ") + exported),
             QStringLiteral("    记录已导出，共 %1 行。").arg(before.size() + 1));
    QCOMPARE(readFile(exported), "\xEF\xBB\xBF" + record);
}

// Two copies of the program, each on a line of its own, sending 200 numbers
// each as fast as they can into one record: every line whole, one header, no
// empty line; then each, started again, brings back its own last batch (the
// first 127 numbers made a batch of their own).
void TestRestoreAfterKill::twoCopiesShareOneRecord()
{
    constexpr int Sends = 200;
    const QTemporaryDir home;
    const QString recordFile = home.filePath(QStringLiteral("data/Tavro/speaker-address/record.csv"));
    const Pty lines[2];
    QVERIFY(lines[0].isValid() && lines[1].isValid());
    QList<int> sent[2];
    QStringList commands[2];
    for (int i = 0; i < Sends; ++i) {
        sent[0].append(i % 100 + 1);
        sent[1].append(i % 27 + 101);
        for (int copy = 0; copy < 2; ++copy)
            commands[copy].append(QStringLiteral("send %1").arg(sent[copy].constLast()));
    }
    {
        Program first(home, lines[0]);
        Program second(home, lines[1]);
        QCOMPARE(first.ask(QStringLiteral("open")), QStringLiteral("open"));
        QCOMPARE(second.ask(QStringLiteral("open")), QStringLiteral("open"));
        first.tell(commands[0]);
        second.tell(commands[1]);
        QCOMPARE(first.answers(Sends).size(), Sends);
        QCOMPARE(second.answers(Sends).size(), Sends);
        first.pullThePower();
        second.pullThePower();
    }

    const QByteArray record = readFile(recordFile);
    const RecordFile::Contents contents = RecordFile::parse(record);
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(contents.entries.size(), 2 * Sends);
    QCOMPARE(record.count("格式版本"), 1);
    QVERIFY(record.startsWith("格式版本"));
    QVERIFY(!record.contains("\r\n\r\n"));
    QVERIFY(!record.contains("\n\n"));
    for (int copy = 0; copy < 2; ++copy) {
        Program again(home, lines[copy]);
        const QString entry = QStringLiteral("恢复上次批次>COM1 %1，").arg(lines[copy].slavePath());
        const QStringList restored = again.ask(QStringLiteral("menu ") + entry).split(u'|');
        QCOMPARE(restored.value(2), listOf(sent[copy].mid(127)));
    }
}

// A plan from Chinese Excel (GBK) given on the command line, two numbers sent
// in its order, the power pulled: started again, without the plan named, the
// plan's window shows both as set from the record.
void TestRestoreAfterKill::planProgressSurvivesKill()
{
    const QTemporaryDir home;
    const Pty line;
    const QString planFile = home.filePath(QStringLiteral("plan.csv"));
    {
        QFile plan(planFile);
        QVERIFY(plan.open(QIODevice::WriteOnly));
        // 号码,位置 / 12,大堂 / 5,走廊 / 7,会议室
        plan.write("\xBA\xC5\xC2\xEB,\xCE\xBB\xD6\xC3\r\n12,\xB4\xF3\xCC\xC3\r\n5,\xD7\xDF\xC0\xC8\r\n"
                   "7,\xBB\xE1\xD2\xE9\xCA\xD2\r\n");
    }
    {
        Program first(home, line, {QStringLiteral("--plan"), planFile});
        QCOMPARE(first.ask(QStringLiteral("open")), QStringLiteral("open"));
        QString plan;
        QVERIFY(QTest::qWaitFor([&] { return (plan = first.ask(QStringLiteral("plan"))) != u"no plan"; }, 10000));
        QCOMPARE(plan.section(u'|', 0, 0), QStringLiteral("已设置 0 / 共 3"));
        QCOMPARE(first.ask(QStringLiteral("send 12")).section(u'|', 0, 0), sentText);
        QCOMPARE(first.ask(QStringLiteral("send 5")).section(u'|', 0, 0), sentText);
        QCOMPARE(line.read(8), buildAddressFrame(12) + buildAddressFrame(5));
        first.pullThePower();
    }
    QVERIFY(QFile::remove(planFile));

    Program second(home, line);
    QString plan;
    QVERIFY(QTest::qWaitFor([&] { return (plan = second.ask(QStringLiteral("plan"))) != u"no plan"; }, 10000));
    const QStringList states = plan.section(u'|', 1).split(u',');
    QCOMPARE(plan.section(u'|', 0, 0), QStringLiteral("已设置 2 / 共 3"));
    QCOMPARE(states.size(), 3);
    QVERIFY2(states[0].startsWith(QStringLiteral("已设置 ")) && states[1].startsWith(QStringLiteral("已设置 ")),
             qPrintable(plan));
    QCOMPARE(states[2], QStringLiteral("待设置"));
}

QTEST_GUILESS_MAIN(TestRestoreAfterKill)
#include "tst_restoreafterkill.moc"
