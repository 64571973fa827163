/*
 * Drives SendJournal through scripted steps against one record file in a temporary folder, then
 * checks the record file, the current batch, and what restore offers and brings back. Day turns
 * each step string into calls, keeps one SendJournal per copy letter, and gives every journal the
 * same clock, which advances one second at each reading so no two written times match. After the
 * steps, a test reads the record back with RecordFile::read and folds its lines with summary into
 * strings such as "1-127 sent A". The restore tests take the batches restorable() offers, pick one
 * by index, and check the batch text and the send that follows.
 */
#include "addressframe.h"
#include "recordfile.h"
#include "sendjournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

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
    void restoreOffersNamedBatches_data();
    void restoreOffersNamedBatches();
    void restoreSaysWhatWasSkipped();
    void unwritableRecordIsToldOnceAndSendsGoOn();
};

namespace {

// Copies of the program, each run after run, on one record file: copy A on
// COM1 /dev/ttyUSB0 unless a step says otherwise.
class Day
{
public:
    // Copy A's journal is built at once, so journal() has one to return before any step has run.
    explicit Day(const QString &recordFile)
        : m_recordFile(recordFile)
    {
        restart(u'A');
    }

    // "send N", "send A-B" (each in turn), "fail N", "recount", "restart",
    // "restore" (the first batch offered), "restore N" (the Nth), "on PORT
    // DEVICE", each for copy A or, after its letter, another copy ("B send
    // 5"); "old N M ..." writes the numbers as a program before format 2 did,
    // in a batch of their own.
    void perform(const QString &step)
    {
        // A first word that is one uppercase letter names the copy and is removed: "B send 5" acts
        // for copy B with words {"send", "5"}, while "send 5" acts for copy A.
        QStringList words = step.split(u' ');
        const bool named = words.constFirst().size() == 1 && words.constFirst().at(0).isUpper();
        const QChar copy = named ? words.takeFirst().at(0) : QChar(u'A');
        // The first step for a letter starts that copy's journal, as a program start would, so "B
        // send 50" opens B's own batch.
        if (m_copies.count(copy.unicode()) == 0)
            restart(copy);
        // References into a std::map stay valid when other keys are added, and restart only swaps
        // the journal, so a port and device set by "on" survive a restart.
        Copy &it = m_copies[copy.unicode()];
        const QString &verb = words.constFirst();
        if (verb == u"recount")
            it.journal->recount();
        else if (verb == u"restart")
            restart(copy);
        else if (verb == u"restore")
            restore(it, words.value(1, QStringLiteral("1")).toInt() - 1);
        else if (verb == u"on")
            it.port = words[1], it.device = words[2];
        else if (verb == u"old")
            writeOld(words.mid(1));
        else if (verb == u"fail")
            it.journal->notSent(sendOf(it, words[1].toInt()), SendFailure::PortLost);
        else if (verb == u"send")
            sendAll(it, words[1]);
        else
            QFAIL(qPrintable(u"no such step: "_s + step));
    }

    // Always copy A's journal, whichever copy acted last.
    SendJournal &journal() { return *m_copies[u'A'].journal; }

    // Set only by "send" steps, to the result of the last number in the range, so a test can check
    // whether that send counted as a repeat.
    std::optional<SendJournal::Sent> lastSent;

private:
    // One per copy letter: the port and device each send uses, and the journal that copy writes
    // through.
    struct Copy {
        QString port = QStringLiteral("COM1");
        QString device = QStringLiteral("/dev/ttyUSB0");
        std::unique_ptr<SendJournal> journal;
    };

    // Replacing the unique_ptr destroys the previous journal and builds a new one on the same
    // record file, as a program start does. The clock lambda captures this, which holds because
    // Day owns every journal.
    void restart(QChar copy)
    {
        m_copies[copy.unicode()].journal = std::make_unique<SendJournal>(m_recordFile, [this] { return tick(); });
    }

    // offered is a zero-based index into the list restorable() returns at the time of the step.
    static void restore(Copy &copy, int offered)
    {
        const QList<RecordedBatch> batches = copy.journal->restorable();
        if (offered < batches.size())
            copy.journal->restore(batches[offered].id);
    }

    // "5" sends 5 alone, "1-127" sends 1 through 127 in turn; a range whose end is below its start
    // sends nothing.
    void sendAll(Copy &copy, const QString &range)
    {
        const int first = range.section(u'-', 0, 0).toInt();
        const int last = range.contains(u'-') ? range.section(u'-', 1, 1).toInt() : first;
        for (int number = first; number <= last; ++number)
            lastSent = copy.journal->sent(sendOf(copy, number));
    }

    // began is read once before any line, so every old line shares one batch start, while each
    // line takes its own later time. The batch id's second part is left empty.
    void writeOld(const QStringList &numbers)
    {
        const QDateTime began = tick();
        for (const QString &number : numbers) {
            // Numbers above 255 wrap in the cast, e.g. 300 becomes 44; every row here stays at or
            // below 127.
            const auto address = static_cast<quint8>(number.toInt());
            const RecordLine line{tick(),
                                  {began, {}},
                                  QStringLiteral("COM1"),
                                  QStringLiteral("/dev/ttyUSB0"),
                                  address,
                                  buildAddressFrame(address),
                                  SendResult::Sent,
                                  {},
                                  0};
            RecordFile::append(m_recordFile, formatRecordLine(line));
        }
    }

    // Takes the copy's port and device as they stand at the moment of the send.
    static SendJournal::Send sendOf(const Copy &copy, int number)
    {
        const auto address = static_cast<quint8>(number);
        return {copy.port, copy.device, address, buildAddressFrame(address)};
    }

    // Advances before returning, so the first reading is one second after the start.
    QDateTime tick()
    {
        m_now = m_now.addSecs(1);
        return m_now;
    }

    QString m_recordFile;
    // A fixed start with an offset of 8 * 3600 seconds, that is +08:00, keeps the written times
    // the same on every run.
    QDateTime m_now{QDate(2026, 3, 1), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600};
    // Keyed by the letter's UTF-16 code unit.
    std::map<char16_t, Copy> m_copies;
};

// "COM2 /dev/ttyUSB1: 50 51"
QString offerText(const RecordedBatch &batch)
{
    // Each number is preceded by a space, so a batch without numbers gives the text up to and
    // including the colon.
    QString text = batch.port + u' ' + batch.device + u':';
    for (const quint8 number : batch.numbers)
        text += u' ' + QString::number(number);
    return text;
}

QString resultWord(SendResult result)
{
    switch (result) {
    case SendResult::Sent: return QStringLiteral("sent");
    case SendResult::Repeated: return QStringLiteral("repeat");
    case SendResult::Failed: return QStringLiteral("failed");
    }
    // Reached only for a value outside the three cases, giving an empty word.
    return {};
}

// The record's lines as "number result batch", each batch named by a letter
// in the order batches first appear; a run of numbers one after the other,
// alike otherwise, as "first-last result batch".
QStringList summary(const QList<RecordLine> &lines)
{
    // A run is a stretch of consecutive lines with ascending numbers and the same result and
    // batch, kept until a line breaks it.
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
    QList<BatchId> batches;
    QStringList summary;
    std::optional<Run> run;
    for (const RecordLine &line : lines) {
        // Letters follow first appearance: the first batch seen is A, the next B, and so on; a
        // 27th batch would step past Z.
        if (!batches.contains(line.batch))
            batches.append(line.batch);
        const QString rest = resultWord(line.result) + u' ' + QChar(u'A' + int(batches.indexOf(line.batch)));
        if (run && run->rest == rest && line.number == run->last + 1) {
            run->last = line.number;
            continue;
        }
        // The previous run is complete once a line cannot extend it.
        if (run)
            summary.append(run->text());
        run = Run{line.number, line.number, rest};
    }
    // Flushes the last run; an empty record gives an empty list.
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

    // The third send is a repeat in the same batch, and the batch text still lists it.
    QTest::newRow("one batch, a repeat") << QStringList{u"send 5"_s, u"send 12"_s, u"send 5"_s}
                                         << QStringList{u"5 sent A"_s, u"12 sent A"_s, u"5 repeat A"_s}
                                         << QStringLiteral(" 5 12 5");
    // After the recount, the second 5 lands in batch B and is not a repeat; the batch text shows
    // only that send.
    QTest::newRow("recount begins a batch") << QStringList{u"send 5"_s, u"recount"_s, u"send 5"_s}
                                            << QStringList{u"5 sent A"_s, u"5 sent B"_s} << QStringLiteral(" 5");
    QTest::newRow("program start begins a batch") << QStringList{u"send 5"_s, u"restart"_s, u"send 5"_s}
                                                  << QStringList{u"5 sent A"_s, u"5 sent B"_s} << QStringLiteral(" 5");
    // The send after restore joins batch A and is recorded as a repeat of the earlier 12.
    QTest::newRow("a restored batch goes on")
        << QStringList{u"send 5"_s, u"send 12"_s, u"restart"_s, u"restore"_s, u"send 12"_s}
        << QStringList{u"5 sent A"_s, u"12 sent A"_s, u"12 repeat A"_s} << QStringLiteral(" 5 12 12");
    // The failed send is written but left out of the batch text, and the later 7 is not a repeat
    // of it.
    QTest::newRow("a failed send is recorded, not listed")
        << QStringList{u"send 5"_s, u"fail 7"_s, u"send 7"_s}
        << QStringList{u"5 sent A"_s, u"7 failed A"_s, u"7 sent A"_s} << QStringLiteral(" 5 7");
    // 127 sends fill batch A, so the next send opens batch B.
    QTest::newRow("the 127th send ends its batch")
        << QStringList{u"send 1-127"_s, u"send 1"_s} << QStringList{u"1-127 sent A"_s, u"1 sent B"_s}
        << QStringLiteral(" 1");
    // 100 restored numbers, plus 20, plus 7 make 127, so the send of 21 after them starts batch B.
    QTest::newRow("restored numbers count toward 127")
        << QStringList{u"send 21-120"_s, u"restart"_s, u"restore"_s, u"send 1-20"_s, u"send 121-127"_s, u"send 21"_s}
        << QStringList{u"21-120 sent A"_s, u"1-20 sent A"_s, u"121-127 sent A"_s, u"21 sent B"_s}
        << QStringLiteral(" 21");
    // The second restart offers batch B, the newest, and restoring it makes the last 5 a repeat
    // within B.
    QTest::newRow("a restart without restore does not go on")
        << QStringList{u"send 5"_s, u"restart"_s, u"send 5"_s, u"restart"_s, u"restore"_s, u"send 5"_s}
        << QStringList{u"5 sent A"_s, u"5 sent B"_s, u"5 repeat B"_s} << QStringLiteral(" 5 5");
}

void TestSendJournal::batchBoundaries()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, record);
    QFETCH(QString, batch);

    // Day is declared after dir and so destroyed before it, which lets the journals go before the
    // folder is removed.
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    Day day(recordFile);
    for (const QString &step : steps)
        day.perform(step);

    const RecordFile::Contents contents = RecordFile::read(recordFile);
    // Zero skipped lines means every line the journals wrote reads back.
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(summary(contents.lines), record);
    QCOMPARE(day.journal().batch().text(), batch);
}

void TestSendJournal::restoreIsOfferedOnlyWithSomethingToBringBack_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("restored");

    // No record file exists yet, so nothing can be offered.
    QTest::newRow("no record yet") << QStringList{u"restart"_s} << false << QString();
    QTest::newRow("after a restart") << QStringList{u"send 5"_s, u"send 9"_s, u"restart"_s} << true
                                     << QStringLiteral(" 5 9");
    // The batch already holds 6 after the restart, so the earlier batch is not offered.
    QTest::newRow("not while the batch has numbers")
        << QStringList{u"send 5"_s, u"restart"_s, u"send 6"_s} << false << QStringLiteral(" 6");
    // A batch holding only failed sends has nothing to bring back.
    QTest::newRow("only failed sends") << QStringList{u"fail 5"_s, u"restart"_s} << false << QString();
    QTest::newRow("a batch that ended with its 127th send")
        << QStringList{u"send 1-127"_s, u"restart"_s} << false << QString();
    // The batch that was just recounted away is offered without a restart.
    QTest::newRow("after a recount, the batch recounted")
        << QStringList{u"send 5"_s, u"recount"_s} << true << QStringLiteral(" 5");
    // Once the batch is restored and becomes current, it is not offered again.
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

    const QList<RecordedBatch> batches = day.journal().restorable();
    QCOMPARE(!batches.isEmpty(), offered);
    // Takes the newest batch in the file whether or not it is offered, or a default id when the
    // file holds none, so restore is also tried where it has to refuse.
    const BatchId last =
        RecentBatches::last(dir.filePath(QStringLiteral("record.csv")), 1).batches.value(0, RecordedBatch{}).id;
    const std::optional<SendJournal::Restored> done = day.journal().restore(last);
    QCOMPARE(done.has_value(), offered);
    QCOMPARE(day.journal().batch().text(), restored);
    // The restored batch carries as many numbers as the journal's batch now counts.
    if (done)
        QCOMPARE(done->batch.numbers.size(), day.journal().batch().count());
}

// What the menu offers, newest first, and what the one chosen brings back:
// a repeat of its own is a repeat, another batch's number is not, and the
// send goes on in the batch brought back.
void TestSendJournal::restoreOffersNamedBatches_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("chosen"); // of those offered
    QTest::addColumn<QString>("restored");
    QTest::addColumn<int>("next"); // sent after it
    QTest::addColumn<bool>("repeated");

    // The prefix offerText gives copy A's batches.
    const QString a = QStringLiteral("COM1 /dev/ttyUSB0:");
    // Batch 1-3 ended with the recount, so only 4 5 is offered, and sending 4 again is a repeat.
    QTest::newRow("one copy: its last batch") << QStringList{u"send 1-3"_s, u"recount"_s, u"send 4-5"_s, u"restart"_s}
                                              << QStringList{a + u" 4 5"_s} << 0 << QStringLiteral(" 4 5") << 4 << true;
    // B sent last, so its batch comes first; index 1 picks copy A's 1 2 3.
    QTest::newRow("two copies, the other sent last")
        << QStringList{u"B on COM2 /dev/ttyUSB1"_s, u"send 1-3"_s, u"B send 50-51"_s, u"restart"_s}
        << QStringList{u"COM2 /dev/ttyUSB1: 50 51"_s, a + u" 1 2 3"_s} << 1 << QStringLiteral(" 1 2 3") << 2 << true;
    // Copy A's 3 is the newest send, so its batch comes first. The next send goes through copy A,
    // and 2 is not a repeat in B's batch.
    QTest::newRow("two copies interleaved, the other's chosen")
        << QStringList{u"B on COM2 /dev/ttyUSB1"_s,
                       u"send 1"_s,
                       u"B send 50"_s,
                       u"send 2"_s,
                       u"B send 51"_s,
                       u"send 3"_s,
                       u"restart"_s}
        << QStringList{a + u" 1 2 3"_s, u"COM2 /dev/ttyUSB1: 50 51"_s} << 1 << QStringLiteral(" 50 51") << 2 << false;
    // A change of port keeps 7 out of the 1 2 3 batch, and both are offered.
    QTest::newRow("another port") << QStringList{u"send 1-3"_s, u"recount"_s, u"on COM2 /dev/ttyUSB0"_s, u"send 7"_s,
                                                 u"restart"_s}
                                  << QStringList{u"COM2 /dev/ttyUSB0: 7"_s, a + u" 1 2 3"_s} << 1
                                  << QStringLiteral(" 1 2 3") << 7 << false;
    // Choosing the batch holding 7 and sending 3 gives no repeat, because 3 sits in the other
    // batch.
    QTest::newRow("another device") << QStringList{u"send 1-3"_s, u"recount"_s, u"on COM1 /dev/ttyUSB1"_s, u"send 7"_s,
                                                   u"restart"_s}
                                    << QStringList{u"COM1 /dev/ttyUSB1: 7"_s, a + u" 1 2 3"_s} << 0
                                    << QStringLiteral(" 7") << 3 << false;
    QTest::newRow("an earlier run, then this one's recounted batch")
        << QStringList{u"send 1-3"_s, u"restart"_s, u"send 4"_s, u"recount"_s}
        << QStringList{a + u" 4"_s, a + u" 1 2 3"_s} << 1 << QStringLiteral(" 1 2 3") << 3 << true;
    // Old lines are offered under COM1 /dev/ttyUSB0, the port and device written into them.
    QTest::newRow("an old-format record") << QStringList{u"old 5 12"_s, u"restart"_s} << QStringList{a + u" 5 12"_s}
                                          << 0 << QStringLiteral(" 5 12") << 12 << true;
    // Copy A's full batch is left out, so only B's is offered.
    QTest::newRow("a batch that ended with its 127th number is not offered")
        << QStringList{u"B on COM2 /dev/ttyUSB1"_s, u"B send 50"_s, u"send 1-127"_s, u"restart"_s}
        << QStringList{u"COM2 /dev/ttyUSB1: 50"_s} << 0 << QStringLiteral(" 50") << 1 << false;
}

void TestSendJournal::restoreOffersNamedBatches()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, offered);
    QFETCH(int, chosen);
    QFETCH(QString, restored);
    QFETCH(int, next);
    QFETCH(bool, repeated);

    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    Day day(recordFile);
    for (const QString &step : steps)
        day.perform(step);

    const QList<RecordedBatch> batches = day.journal().restorable();
    QStringList texts;
    for (const RecordedBatch &batch : batches)
        texts.append(offerText(batch));
    QCOMPARE(texts, offered);
    const std::optional<SendJournal::Restored> done = day.journal().restore(batches[chosen].id);
    QVERIFY(done);
    QCOMPARE(offerText(done->batch), offered[chosen]);
    QCOMPARE(day.journal().batch().text(), restored);

    // The next number always goes through copy A, whichever batch was chosen.
    day.perform(QStringLiteral("send %1").arg(next));
    QVERIFY(day.lastSent);
    QCOMPARE(day.lastSent->repeated, repeated);
    const RecordFile::Contents record = RecordFile::read(recordFile);
    QCOMPARE(record.skipped, 0);
    // The send just made landed in the batch that was chosen.
    QCOMPARE(record.lines.last().batch, batches[chosen].id);
    // Nothing else joined the batch: the same again.
    const RecentBatches::Found again = RecentBatches::one(recordFile, batches[chosen].id);
    QCOMPARE(offerText(again.batches.value(0)).section(u':', 1),
             offered[chosen].section(u':', 1) + u' ' + QString::number(next));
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
        // Two lines that cannot be read, written between the batch's two sends.
        record.write("1,2026-03-01T08:00:09.000+08:00,2026-03-0\r\n\xFF\xFE garbage\r\n");
    }
    day.perform(QStringLiteral("send 12"));
    day.perform(QStringLiteral("restart"));

    const QList<RecordedBatch> offered = day.journal().restorable();
    QCOMPARE(offered.size(), 1);
    const std::optional<SendJournal::Restored> restored = day.journal().restore(offered[0].id);
    QVERIFY(restored);
    // Both 5 and 12 come back even with the spoilt lines between them.
    QCOMPARE(restored->batch.numbers.size(), qsizetype(2));
    QCOMPARE(restored->skipped, 2);
    QCOMPARE(day.journal().batch().text(), QStringLiteral(" 5 12"));
}

void TestSendJournal::unwritableRecordIsToldOnceAndSendsGoOn()
{
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    // A directory at the record's path keeps the file from being opened for writing.
    QVERIFY(QDir().mkpath(recordFile));
    Day day(recordFile);
    SendJournal &journal = day.journal();
    const SendJournal::Send five{QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"), 5, buildAddressFrame(5)};

    // The first send that cannot be written reports a failure with words to show.
    const SendJournal::Sent first = journal.sent(five);
    QVERIFY(first.failure);
    QVERIFY(!first.failure->words.isEmpty());
    // The second send reports no failure again, yet is still counted as a repeat in the batch.
    const SendJournal::Sent second = journal.sent(five);
    QCOMPARE(second.failure, std::nullopt);
    QVERIFY(second.repeated);
    // A failed send after that also reports nothing.
    QCOMPARE(journal.notSent(five, SendFailure::NotTaken), std::nullopt);
    // Both sends stay in the batch although neither reached the file.
    QCOMPARE(journal.batch().text(), QStringLiteral(" 5 5"));
}

QTEST_GUILESS_MAIN(TestSendJournal)
#include "tst_sendjournal.moc"
