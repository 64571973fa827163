// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "recordfile.h"
#include "sendrecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

// The batch and the record together, with a clock that ticks a second at each
// reading, through the steps of an installer's day: sends, failed sends,
// recounts, restarts of the program and restores.
class TestSendRecord : public QObject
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
    void locationGoesIntoTheRecord();
};

namespace {

// Copies of the program, each run after run, on one record file in a folder
// of the day's own: copy A on COM1 /dev/ttyUSB0 unless a step says otherwise.
class Day
{
public:
    // m_folder is declared before m_recordFile, so the folder exists when the path is built;
    // swapping those declarations would build the path from an unconstructed QTemporaryDir.
    Day()
        : m_recordFile(m_folder.filePath(QStringLiteral("record.csv")))
    {
        restart(u'A');
    }

    const QString &recordFile() const { return m_recordFile; }

    // "send N", "send A-B" (each in turn), "fail N" (the port was lost),
    // "late N" (the line did not take it in time), "recount", "restart",
    // "restore" (the first batch offered), "restore N" (the Nth), "on PORT
    // DEVICE", each for copy A or, after its letter, another copy ("B send
    // 5"); "old N M ..." writes the numbers as a program before format 2 did,
    // in a batch of their own. False for a step it does not know.
    [[nodiscard]] bool perform(const QString &step)
    {
        // A leading single uppercase letter names the copy and is removed, so "B late 5" acts for
        // B with words {"late", "5"}.
        QStringList words = step.split(u' ');
        const bool named = words.constFirst().size() == 1 && words.constFirst().at(0).isUpper();
        const QChar copy = named ? words.takeFirst().at(0) : QChar(u'A');
        // A letter's first step starts its SendRecord, the same as a program start.
        if (m_copies.count(copy.unicode()) == 0)
            restart(copy);
        // Map references stay valid as other copies are added; restart swaps only sendRecord, so
        // port and device survive it.
        Copy &it = m_copies[copy.unicode()];
        const QString &verb = words.constFirst();
        if (verb == u"recount")
            it.sendRecord->recount();
        else if (verb == u"restart")
            restart(copy);
        else if (verb == u"restore")
            restore(it, words.value(1, QStringLiteral("1")).toInt() - 1);
        else if (verb == u"on" && portNamed(words.value(1)))
            it.port = *portNamed(words[1]), it.device = words.value(2);
        else if (verb == u"old")
            writeOld(words.mid(1));
        else if (verb == u"fail")
            send(it, words.value(1).toInt(), SendOutcome::PortLost);
        else if (verb == u"late")
            send(it, words.value(1).toInt(), SendOutcome::NotTaken);
        else if (verb == u"send")
            sendAll(it, words.value(1));
        else
            return false;
        return true;
    }

    // Every step, until one is not known: which one, or nothing.
    std::optional<QString> performAll(const QStringList &steps)
    {
        for (const QString &step : steps) {
            if (!perform(step))
                return step;
        }
        return std::nullopt;
    }

    // Always copy A's record, whichever copy acted last.
    SendRecord &sendRecord() { return *m_copies[u'A'].sendRecord; }

    // Set only by "send" steps, to the result for the last number of the range.
    std::optional<SendRecord::Recorded> lastSent;

private:
    struct Copy {
        Port port = Port::Com1;
        QString device = QStringLiteral("/dev/ttyUSB0");
        std::unique_ptr<SendRecord> sendRecord;
    };

    // Replacing the unique_ptr destroys the previous SendRecord and builds a new one on the same
    // file; the clock lambda captures this, which holds because Day owns every SendRecord.
    void restart(QChar copy)
    {
        m_copies[copy.unicode()].sendRecord = std::make_unique<SendRecord>(m_recordFile, [this] { return tick(); });
    }

    static void restore(Copy &copy, int offered)
    {
        const QList<Batch> batches = copy.sendRecord->restorable();
        if (offered < batches.size())
            copy.sendRecord->restore(batches[offered].id());
    }

    // "5" sends 5 alone and "1-127" sends 1 through 127; a range that runs backwards sends
    // nothing.
    void sendAll(Copy &copy, const QString &range)
    {
        const int first = range.section(u'-', 0, 0).toInt();
        const int last = range.contains(u'-') ? range.section(u'-', 1, 1).toInt() : first;
        for (int number = first; number <= last; ++number)
            lastSent = send(copy, number, SendOutcome::Sent);
    }

    // Sends without a location, so the line is written as a send without one.
    static SendRecord::Recorded send(Copy &copy, int number, SendOutcome onLine)
    {
        return copy.sendRecord->record(static_cast<quint8>(number), onLine, copy.port, copy.device);
    }

    // Every old line shares the start read before the loop and takes its own later time; the batch
    // id's second part is empty.
    void writeOld(const QStringList &numbers)
    {
        const QDateTime began = tick();
        for (const QString &number : numbers) {
            const auto address = static_cast<quint8>(number.toInt());
            const RecordEntry line{tick(),
                                   {began, {}},
                                   Port::Com1,
                                   QStringLiteral("/dev/ttyUSB0"),
                                   address,
                                   buildAddressFrame(address),
                                   SendOutcome::Sent,
                                   0};
            RecordFile::append(m_recordFile, formatRecordEntry(line));
        }
    }

    // The first reading is already one second past the start.
    QDateTime tick()
    {
        m_now = m_now.addSecs(1);
        return m_now;
    }

    // Members are destroyed in reverse order, so every SendRecord in m_copies goes before the
    // folder and its file are removed.
    const QTemporaryDir m_folder;
    const QString m_recordFile;
    // The offset of 8 * 3600 seconds is +08:00; a fixed start makes the written times the same on
    // every run.
    QDateTime m_now{QDate(2026, 3, 1), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600};
    std::map<char16_t, Copy> m_copies;
};

// "COM2 /dev/ttyUSB1: 50 51"
QString offerText(const Batch &batch)
{
    // batch.text() supplies the leading space before each number, giving "COM2 /dev/ttyUSB1: 50
    // 51".
    return portName(batch.port()) + u' ' + batch.device() + u':' + batch.text();
}

QString outcomeWord(SendOutcome outcome)
{
    switch (outcome) {
    case SendOutcome::Sent: return QStringLiteral("sent");
    case SendOutcome::Repeated: return QStringLiteral("repeat");
    case SendOutcome::PortLost: return QStringLiteral("lost");
    case SendOutcome::NotTaken: return QStringLiteral("not-taken");
    }
    // Reached only for a value outside the four cases.
    return {};
}

// The record's entries as "number result batch", each batch named by a letter
// in the order batches first appear; a run of numbers one after the other,
// alike otherwise, as "first-last result batch".
QStringList summary(const QList<RecordEntry> &lines)
{
    // Lines merge while the numbers climb by one and the outcome and batch stay the same.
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
    // Batch letters follow first appearance in the file, A for the first.
    QList<BatchId> batches;
    QStringList summary;
    std::optional<Run> run;
    for (const RecordEntry &line : lines) {
        if (!batches.contains(line.batch))
            batches.append(line.batch);
        const QString rest = outcomeWord(line.outcome) + u' ' + QChar(u'A' + int(batches.indexOf(line.batch)));
        // Example: 5 sent A, 6 sent A, 5 not-taken A give "5-6 sent A" and then "5 not-taken A".
        if (run && run->rest == rest && line.number == run->last + 1) {
            run->last = line.number;
            continue;
        }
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

void TestSendRecord::batchBoundaries_data()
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
    // The lost send is written as "lost" but left out of the batch, and the later 7 is not a
    // repeat.
    QTest::newRow("a failed send is recorded, not listed")
        << QStringList{u"send 5"_s, u"fail 7"_s, u"send 7"_s}
        << QStringList{u"5 sent A"_s, u"7 lost A"_s, u"7 sent A"_s} << QStringLiteral(" 5 7");
    // A send the line did not take is written but not listed, and the batch goes on with 6.
    QTest::newRow("a send the line did not take is recorded, not listed")
        << QStringList{u"send 5"_s, u"late 5"_s, u"send 6"_s}
        << QStringList{u"5 sent A"_s, u"5 not-taken A"_s, u"6 sent A"_s} << QStringLiteral(" 5 6");
    QTest::newRow("the 127th send ends its batch")
        << QStringList{u"send 1-127"_s, u"send 1"_s} << QStringList{u"1-127 sent A"_s, u"1 sent B"_s}
        << QStringLiteral(" 1");
    // 100 restored, 20 and 7 more make 127, so 21 opens batch B.
    QTest::newRow("restored numbers count toward 127")
        << QStringList{u"send 21-120"_s, u"restart"_s, u"restore"_s, u"send 1-20"_s, u"send 121-127"_s, u"send 21"_s}
        << QStringList{u"21-120 sent A"_s, u"1-20 sent A"_s, u"121-127 sent A"_s, u"21 sent B"_s}
        << QStringLiteral(" 21");
    QTest::newRow("a restart without restore does not go on")
        << QStringList{u"send 5"_s, u"restart"_s, u"send 5"_s, u"restart"_s, u"restore"_s, u"send 5"_s}
        << QStringList{u"5 sent A"_s, u"5 sent B"_s, u"5 repeat B"_s} << QStringLiteral(" 5 5");
}

void TestSendRecord::batchBoundaries()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, record);
    QFETCH(QString, batch);

    Day day;
    // A step perform does not know fails here and is named by the comparison.
    QCOMPARE(day.performAll(steps), std::nullopt);

    const RecordFile::Contents contents = RecordFile::read(day.recordFile());
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(summary(contents.entries), record);
    QCOMPARE(day.sendRecord().batch().text(), batch);
}

void TestSendRecord::restoreIsOfferedOnlyWithSomethingToBringBack_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("restored");

    // No record file exists yet, so nothing is offered.
    QTest::newRow("no record yet") << QStringList{u"restart"_s} << false << QString();
    QTest::newRow("after a restart") << QStringList{u"send 5"_s, u"send 9"_s, u"restart"_s} << true
                                     << QStringLiteral(" 5 9");
    QTest::newRow("not while the batch has numbers")
        << QStringList{u"send 5"_s, u"restart"_s, u"send 6"_s} << false << QStringLiteral(" 6");
    // Only failed sends leave nothing to restore.
    QTest::newRow("only failed sends") << QStringList{u"fail 5"_s, u"restart"_s} << false << QString();
    QTest::newRow("a batch that ended with its 127th send")
        << QStringList{u"send 1-127"_s, u"restart"_s} << false << QString();
    QTest::newRow("after a recount, the batch recounted")
        << QStringList{u"send 5"_s, u"recount"_s} << true << QStringLiteral(" 5");
    QTest::newRow("not twice") << QStringList{u"send 5"_s, u"restart"_s, u"restore"_s} << false << QStringLiteral(" 5");
}

// Restoring when nothing is offered changes nothing.
void TestSendRecord::restoreIsOfferedOnlyWithSomethingToBringBack()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, offered);
    QFETCH(QString, restored);

    Day day;
    QCOMPARE(day.performAll(steps), std::nullopt);

    const QList<Batch> batches = day.sendRecord().restorable();
    QCOMPARE(!batches.isEmpty(), offered);
    // value(0) gives a default Batch when the file holds none, so restore is also tried with an id
    // it must refuse.
    const BatchId last = RecentBatches::last(day.recordFile(), 1).batches.value(0).id();
    const RecentBatches::Found done = day.sendRecord().restore(last);
    // Restore returns an empty Found exactly where nothing was offered.
    QCOMPARE(!done.batches.isEmpty(), offered);
    QCOMPARE(day.sendRecord().batch().text(), restored);
    // The returned batch and the current batch hold the same numbers in the same order.
    if (offered)
        QCOMPARE(done.batches.constFirst().numbers(), day.sendRecord().batch().numbers());
}

// What the menu offers, newest first, and what the one chosen brings back:
// a repeat of its own is a repeat, another batch's number is not, and the
// send goes on in the batch brought back.
void TestSendRecord::restoreOffersNamedBatches_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("chosen"); // of those offered
    QTest::addColumn<QString>("restored");
    QTest::addColumn<int>("next"); // sent after it
    QTest::addColumn<bool>("repeated");

    const QString a = QStringLiteral("COM1 /dev/ttyUSB0:");
    QTest::newRow("one copy: its last batch") << QStringList{u"send 1-3"_s, u"recount"_s, u"send 4-5"_s, u"restart"_s}
                                              << QStringList{a + u" 4 5"_s} << 0 << QStringLiteral(" 4 5") << 4 << true;
    QTest::newRow("two copies, the other sent last")
        << QStringList{u"B on COM2 /dev/ttyUSB1"_s, u"send 1-3"_s, u"B send 50-51"_s, u"restart"_s}
        << QStringList{u"COM2 /dev/ttyUSB1: 50 51"_s, a + u" 1 2 3"_s} << 1 << QStringLiteral(" 1 2 3") << 2 << true;
    QTest::newRow("two copies interleaved, the other's chosen")
        << QStringList{u"B on COM2 /dev/ttyUSB1"_s,
                       u"send 1"_s,
                       u"B send 50"_s,
                       u"send 2"_s,
                       u"B send 51"_s,
                       u"send 3"_s,
                       u"restart"_s}
        << QStringList{a + u" 1 2 3"_s, u"COM2 /dev/ttyUSB1: 50 51"_s} << 1 << QStringLiteral(" 50 51") << 2 << false;
    QTest::newRow("another port") << QStringList{u"send 1-3"_s, u"recount"_s, u"on COM2 /dev/ttyUSB0"_s, u"send 7"_s,
                                                 u"restart"_s}
                                  << QStringList{u"COM2 /dev/ttyUSB0: 7"_s, a + u" 1 2 3"_s} << 1
                                  << QStringLiteral(" 1 2 3") << 7 << false;
    QTest::newRow("another device") << QStringList{u"send 1-3"_s, u"recount"_s, u"on COM1 /dev/ttyUSB1"_s, u"send 7"_s,
                                                   u"restart"_s}
                                    << QStringList{u"COM1 /dev/ttyUSB1: 7"_s, a + u" 1 2 3"_s} << 0
                                    << QStringLiteral(" 7") << 3 << false;
    QTest::newRow("an earlier run, then this one's recounted batch")
        << QStringList{u"send 1-3"_s, u"restart"_s, u"send 4"_s, u"recount"_s}
        << QStringList{a + u" 4"_s, a + u" 1 2 3"_s} << 1 << QStringLiteral(" 1 2 3") << 3 << true;
    QTest::newRow("an old-format record") << QStringList{u"old 5 12"_s, u"restart"_s} << QStringList{a + u" 5 12"_s}
                                          << 0 << QStringLiteral(" 5 12") << 12 << true;
    QTest::newRow("a batch that ended with its 127th number is not offered")
        << QStringList{u"B on COM2 /dev/ttyUSB1"_s, u"B send 50"_s, u"send 1-127"_s, u"restart"_s}
        << QStringList{u"COM2 /dev/ttyUSB1: 50"_s} << 0 << QStringLiteral(" 50") << 1 << false;
}

void TestSendRecord::restoreOffersNamedBatches()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, offered);
    QFETCH(int, chosen);
    QFETCH(QString, restored);
    QFETCH(int, next);
    QFETCH(bool, repeated);

    Day day;
    QCOMPARE(day.performAll(steps), std::nullopt);
    const QString &recordFile = day.recordFile();

    const QList<Batch> batches = day.sendRecord().restorable();
    QStringList texts;
    for (const Batch &batch : batches)
        texts.append(offerText(batch));
    QCOMPARE(texts, offered);
    const RecentBatches::Found done = day.sendRecord().restore(batches[chosen].id());
    // Restoring by one id brings back exactly one batch.
    QCOMPARE(done.batches.size(), 1);
    QCOMPARE(offerText(done.batches.constFirst()), offered[chosen]);
    QCOMPARE(day.sendRecord().batch().text(), restored);

    QVERIFY(day.perform(QStringLiteral("send %1").arg(next)));
    QVERIFY(day.lastSent);
    // A repeat is recorded with the Repeated outcome and a first send with Sent.
    QCOMPARE(day.lastSent->entry.outcome, repeated ? SendOutcome::Repeated : SendOutcome::Sent);
    const RecordFile::Contents record = RecordFile::read(recordFile);
    QCOMPARE(record.skipped, 0);
    QCOMPARE(record.entries.last().batch, batches[chosen].id());
    // Nothing else joined the batch: the same again.
    const RecentBatches::Found again = RecentBatches::one(recordFile, batches[chosen].id());
    // Re-reading the chosen batch shows its numbers followed by next and nothing else.
    QCOMPARE(offerText(again.batches.value(0)).section(u':', 1),
             offered[chosen].section(u':', 1) + u' ' + QString::number(next));
}

// Lines spoilt around the batch's own are skipped, and counted.
void TestSendRecord::restoreSaysWhatWasSkipped()
{
    Day day;
    const QString &recordFile = day.recordFile();
    QVERIFY(day.perform(QStringLiteral("send 5")));
    {
        // The block closes the file, so the spoilt lines are written before the next send.
        QFile record(recordFile);
        QVERIFY(record.open(QIODevice::Append));
        record.write("1,2026-03-01T08:00:09.000+08:00,2026-03-0\r\n\xFF\xFE garbage\r\n");
    }
    QVERIFY(day.perform(QStringLiteral("send 12")));
    QVERIFY(day.perform(QStringLiteral("restart")));

    const QList<Batch> offered = day.sendRecord().restorable();
    QCOMPARE(offered.size(), 1);
    const RecentBatches::Found restored = day.sendRecord().restore(offered[0].id());
    QCOMPARE(restored.batches.size(), 1);
    // Both 5 and 12 are restored despite the lines between them.
    QCOMPARE(restored.batches.constFirst().count(), qsizetype(2));
    // Both spoilt lines are counted.
    QCOMPARE(restored.skipped, 2);
    QCOMPARE(day.sendRecord().batch().text(), QStringLiteral(" 5 12"));
}

void TestSendRecord::unwritableRecordIsToldOnceAndSendsGoOn()
{
    Day day;
    // A folder where the record's file should be.
    QVERIFY(QDir().mkpath(day.recordFile()));
    SendRecord &sendRecord = day.sendRecord();
    // Each call records 5 on COM1 /dev/ttyUSB0 with the outcome given.
    const auto five = [&sendRecord](SendOutcome onLine) {
        return sendRecord.record(5, onLine, Port::Com1, QStringLiteral("/dev/ttyUSB0"));
    };

    // The first send that cannot be written reports a failure carrying a reason.
    const SendRecord::Recorded first = five(SendOutcome::Sent);
    QVERIFY(first.failure);
    QVERIFY(!first.failure->reason.isEmpty());
    // The failure is not reported again on the second send, which still counts as a repeat.
    const SendRecord::Recorded second = five(SendOutcome::Sent);
    QCOMPARE(second.failure, std::nullopt);
    QCOMPARE(second.entry.outcome, SendOutcome::Repeated);
    // A send the line did not take also reports no failure after the first.
    QCOMPARE(five(SendOutcome::NotTaken).failure, std::nullopt);
    // Both sent 5s are in the batch; the not-taken one is not.
    QCOMPARE(sendRecord.batch().text(), QStringLiteral(" 5 5"));
}

// The planned location stands on the send's line, failed or not; a send
// without one is written as before, in format 2.
void TestSendRecord::locationGoesIntoTheRecord()
{
    Day day;
    SendRecord &sendRecord = day.sendRecord();
    const QString device = QStringLiteral("/dev/ttyUSB0");
    // The location goes in as a fifth argument.
    sendRecord.record(5, SendOutcome::Sent, Port::Com1, device, QStringLiteral("3层 东走廊"));
    sendRecord.record(6, SendOutcome::PortLost, Port::Com1, device, QStringLiteral("3层 西走廊"));
    sendRecord.record(7, SendOutcome::Sent, Port::Com1, device);

    QFile file(day.recordFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves the '\r' of each CRLF ending on its line.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 5); // the header, three sends, and nothing after the last line end
    // A send with a location starts with "3,".
    QVERIFY(lines[1].startsWith("3,"));
    QVERIFY(lines[1].endsWith(",1,3层 东走廊\r"));
    QVERIFY(lines[2].startsWith("3,"));
    // Where the sent line ends in ",1," before its location, the lost send has an empty field
    // there.
    QVERIFY(lines[2].endsWith(",,3层 西走廊\r"));
    // The send without a location starts with "2,".
    QVERIFY(lines[3].startsWith("2,"));
    QVERIFY(lines[3].endsWith(",2\r"));

    // Reading back yields all three entries, each with its location.
    const QList<RecordEntry> entries = RecordFile::read(day.recordFile()).entries;
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].location, QStringLiteral("3层 东走廊"));
    QCOMPARE(entries[1].location, QStringLiteral("3层 西走廊"));
    // A line written without a location reads back with an empty one.
    QCOMPARE(entries[2].location, QString());
}

QTEST_GUILESS_MAIN(TestSendRecord)
#include "tst_sendrecord.moc"
