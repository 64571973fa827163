#include "addressframe.h"
#include "recordfile.h"
#include "sendjournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The batch and the record together, with a clock that ticks a second at each
// reading, through the steps of an installer's day: sends, failed sends,
// recounts, restarts of the program and restores.
class TestSendJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void batchBoundaries_data();
    void batchBoundaries();
    void restoreIsOfferedOnlyWithSomethingToBringBack_data();
    void restoreIsOfferedOnlyWithSomethingToBringBack();
    void restoreSaysWhatWasSkipped();
    void unwritableRecordIsToldOnceAndSendsGoOn();
};

namespace {

// A program's run after run, on one record file.
class Day
{
public:
    explicit Day(const QString &recordFile)
        : m_recordFile(recordFile)
    {
        restart();
    }

    // "send N", "send A-B" (each in turn), "fail N", "recount", "restart",
    // "restore"; what the batch shows after each.
    void perform(const QString &step)
    {
        const QStringList words = step.split(u' ');
        const QString &verb = words.constFirst();
        if (verb == u"recount")
            m_journal->recount();
        else if (verb == u"restart")
            restart();
        else if (verb == u"restore")
            m_journal->restoreLastBatch();
        else if (verb == u"fail")
            m_journal->notSent(sendOf(words[1].toInt()), SendFailure::PortLost);
        else
            sendAll(words[1]);
    }

    SendJournal &journal() { return *m_journal; }

private:
    void restart()
    {
        m_journal = std::make_unique<SendJournal>(m_recordFile, [this] { return tick(); });
    }

    void sendAll(const QString &range)
    {
        const int first = range.section(u'-', 0, 0).toInt();
        const int last = range.contains(u'-') ? range.section(u'-', 1, 1).toInt() : first;
        for (int number = first; number <= last; ++number)
            m_journal->sent(sendOf(number));
    }

    static SendJournal::Send sendOf(int number)
    {
        const auto address = static_cast<quint8>(number);
        return {QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"), address, buildAddressFrame(address)};
    }

    QDateTime tick()
    {
        m_now = m_now.addSecs(1);
        return m_now;
    }

    QString m_recordFile;
    QDateTime m_now{QDate(2026, 3, 1), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600};
    std::unique_ptr<SendJournal> m_journal;
};

QString resultWord(SendResult result)
{
    switch (result) {
    case SendResult::Sent: return QStringLiteral("sent");
    case SendResult::Repeated: return QStringLiteral("repeat");
    case SendResult::Failed: return QStringLiteral("failed");
    }
    return {};
}

// The record's lines as "number result batch", each batch named by a letter
// in the order batches first appear; a run of numbers one after the other,
// alike otherwise, as "first-last result batch".
QStringList summary(const QList<RecordLine> &lines)
{
    struct Run {
        int first;
        int last;
        QString rest;
        QString text() const
        {
            return first == last ? QStringLiteral("%1 %2").arg(first).arg(rest)
                                 : QStringLiteral("%1-%2 %3").arg(first).arg(last).arg(rest);
        }
    };
    QList<QDateTime> batches;
    QStringList summary;
    std::optional<Run> run;
    for (const RecordLine &line : lines) {
        if (!batches.contains(line.batch))
            batches.append(line.batch);
        const QString rest = resultWord(line.result) + u' ' + QChar(u'A' + int(batches.indexOf(line.batch)));
        if (run && run->rest == rest && line.number == run->last + 1) {
            run->last = line.number;
            continue;
        }
        if (run)
            summary.append(run->text());
        run = Run{line.number, line.number, rest};
    }
    if (run)
        summary.append(run->text());
    return summary;
}

} // namespace

void TestSendJournal::batchBoundaries_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QString>("batch"); // as the window lists it at the end

    QTest::newRow("one batch, a repeat") << QStringList{u"send 5"_s, u"send 12"_s, u"send 5"_s}
                                         << QStringList{u"5 sent A"_s, u"12 sent A"_s, u"5 repeat A"_s}
                                         << QStringLiteral(" 5 12 5");
    QTest::newRow("recount begins a batch") << QStringList{u"send 5"_s, u"recount"_s, u"send 5"_s}
                                            << QStringList{u"5 sent A"_s, u"5 sent B"_s} << QStringLiteral(" 5");
    QTest::newRow("program start begins a batch") << QStringList{u"send 5"_s, u"restart"_s, u"send 5"_s}
                                                  << QStringList{u"5 sent A"_s, u"5 sent B"_s} << QStringLiteral(" 5");
    QTest::newRow("a restored batch goes on")
        << QStringList{u"send 5"_s, u"send 12"_s, u"restart"_s, u"restore"_s, u"send 12"_s}
        << QStringList{u"5 sent A"_s, u"12 sent A"_s, u"12 repeat A"_s} << QStringLiteral(" 5 12 12");
    QTest::newRow("a failed send is recorded, not listed")
        << QStringList{u"send 5"_s, u"fail 7"_s, u"send 7"_s}
        << QStringList{u"5 sent A"_s, u"7 failed A"_s, u"7 sent A"_s} << QStringLiteral(" 5 7");
    QTest::newRow("the 127th send ends its batch")
        << QStringList{u"send 1-127"_s, u"send 1"_s} << QStringList{u"1-127 sent A"_s, u"1 sent B"_s}
        << QStringLiteral(" 1");
    QTest::newRow("restored numbers count toward 127")
        << QStringList{u"send 21-120"_s, u"restart"_s, u"restore"_s, u"send 1-20"_s, u"send 121-127"_s, u"send 21"_s}
        << QStringList{u"21-120 sent A"_s, u"1-20 sent A"_s, u"121-127 sent A"_s, u"21 sent B"_s}
        << QStringLiteral(" 21");
    QTest::newRow("a restart without restore does not go on")
        << QStringList{u"send 5"_s, u"restart"_s, u"send 5"_s, u"restart"_s, u"restore"_s, u"send 5"_s}
        << QStringList{u"5 sent A"_s, u"5 sent B"_s, u"5 repeat B"_s} << QStringLiteral(" 5 5");
}

void TestSendJournal::batchBoundaries()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, record);
    QFETCH(QString, batch);

    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    Day day(recordFile);
    for (const QString &step : steps)
        day.perform(step);

    const RecordFile::Contents contents = RecordFile::read(recordFile);
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(summary(contents.lines), record);
    QCOMPARE(day.journal().batch().text(), batch);
}

void TestSendJournal::restoreIsOfferedOnlyWithSomethingToBringBack_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("restored");

    QTest::newRow("no record yet") << QStringList{u"restart"_s} << false << QString();
    QTest::newRow("after a restart") << QStringList{u"send 5"_s, u"send 9"_s, u"restart"_s} << true
                                     << QStringLiteral(" 5 9");
    QTest::newRow("not while the batch has numbers")
        << QStringList{u"send 5"_s, u"restart"_s, u"send 6"_s} << false << QStringLiteral(" 6");
    QTest::newRow("only failed sends") << QStringList{u"fail 5"_s, u"restart"_s} << false << QString();
    QTest::newRow("a batch that ended with its 127th send")
        << QStringList{u"send 1-127"_s, u"restart"_s} << false << QString();
    QTest::newRow("after a recount, the batch recounted")
        << QStringList{u"send 5"_s, u"recount"_s} << true << QStringLiteral(" 5");
    QTest::newRow("not twice") << QStringList{u"send 5"_s, u"restart"_s, u"restore"_s} << false << QStringLiteral(" 5");
}

// Restoring when nothing is offered changes nothing.
void TestSendJournal::restoreIsOfferedOnlyWithSomethingToBringBack()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, offered);
    QFETCH(QString, restored);

    const QTemporaryDir dir;
    Day day(dir.filePath(QStringLiteral("record.csv")));
    for (const QString &step : steps)
        day.perform(step);

    QCOMPARE(day.journal().canRestore(), offered);
    const std::optional<SendJournal::Restored> done = day.journal().restoreLastBatch();
    QCOMPARE(done.has_value(), offered);
    QCOMPARE(day.journal().batch().text(), restored);
    if (done)
        QCOMPARE(done->numbers, day.journal().batch().count());
}

// Lines spoilt around the batch's own are skipped, and counted.
void TestSendJournal::restoreSaysWhatWasSkipped()
{
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    Day day(recordFile);
    day.perform(QStringLiteral("send 5"));
    {
        QFile record(recordFile);
        QVERIFY(record.open(QIODevice::Append));
        record.write("1,2026-03-01T08:00:09.000+08:00,2026-03-0\r\n\xFF\xFE garbage\r\n");
    }
    day.perform(QStringLiteral("send 12"));
    day.perform(QStringLiteral("restart"));

    const std::optional<SendJournal::Restored> restored = day.journal().restoreLastBatch();
    QVERIFY(restored);
    QCOMPARE(restored->numbers, qsizetype(2));
    QCOMPARE(restored->skipped, 2);
    QCOMPARE(day.journal().batch().text(), QStringLiteral(" 5 12"));
}

void TestSendJournal::unwritableRecordIsToldOnceAndSendsGoOn()
{
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    QVERIFY(QDir().mkpath(recordFile));
    Day day(recordFile);
    SendJournal &journal = day.journal();
    const SendJournal::Send five{QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"), 5, buildAddressFrame(5)};

    const SendJournal::Sent first = journal.sent(five);
    QVERIFY(first.failure);
    QVERIFY(!first.failure->words.isEmpty());
    const SendJournal::Sent second = journal.sent(five);
    QCOMPARE(second.failure, std::nullopt);
    QVERIFY(second.repeated);
    QCOMPARE(journal.notSent(five, SendFailure::NotTaken), std::nullopt);
    QCOMPARE(journal.batch().text(), QStringLiteral(" 5 5"));
}

QTEST_GUILESS_MAIN(TestSendJournal)
#include "tst_sendjournal.moc"
