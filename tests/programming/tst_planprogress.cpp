// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "planprogress.h"
#include "recordfile.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// A job's plan and the record of a day's sends: what is set, what failed,
// what was sent outside the plan, and which loudspeaker comes next.
class TestPlanProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressFromTheRecord_data();
    void progressFromTheRecord();
    void nextAfterEachSend_data();
    void nextAfterEachSend();
    void setTimeIsTheLastSendThatWentOut();
    void withoutOpeningTimeEverySendCounts();
    void recordCutByACrash();
    void largeRecordIsQuick();
};

namespace {

// The plan's opening time, with a fixed offset so the machine's time zone does not matter.
const QDateTime opened(QDate(2026, 3, 1), QTime(9, 0), Qt::OffsetFromUTC, 8 * 3600);

// "5" or "5 东走廊": a row's number and, after a blank, its location.
Plan planOf(const QStringList &rows)
{
    Plan plan;
    plan.name = QStringLiteral("大楼");
    for (const QString &text : rows) {
        PlanRow row;
        row.number = static_cast<quint8>(text.section(u' ', 0, 0).toInt());
        row.location = text.section(u' ', 1);
        row.line = int(plan.rows.size()) + 2;
        plan.rows.append(row);
    }
    return plan;
}

RecordEntry entryOf(int number, SendOutcome outcome, const QDateTime &time, const QString &location = {})
{
    RecordEntry entry;
    entry.time = time;
    // Every entry shares one batch and device, since the progress is expected to depend only on
    // time, number, outcome and location.
    entry.batch = {opened, QStringLiteral("0a1b2c3d")};
    entry.device = QStringLiteral("/dev/ttyUSB0");
    entry.number = static_cast<quint8>(number);
    // The frame is built from the number, as a real entry would carry it.
    entry.frame = buildAddressFrame(entry.number);
    entry.outcome = outcome;
    // wentOut decides the place here, so sent entries get 1 and failed ones 0.
    entry.place = wentOut(outcome) ? 1 : 0; // as the record has it; the progress does not look
    entry.location = location;
    return entry;
}

// The record of steps, one a minute after the plan was opened: "send 5",
// "send 5 西走廊" (with the location the window gave it), "fail 5", "early 5"
// (sent a minute before the plan was opened), "opening 5" (sent as it was
// opened).
QList<RecordEntry> recordOf(const QStringList &steps)
{
    // Step i is timed (i+1) minutes after opening, so plain steps always come after it and in
    // order. "early" moves a step a minute before opening, and "opening" puts it exactly at
    // opening. Only "fail" gives a failed outcome (PortLost); every other verb is Sent.
    QList<RecordEntry> entries;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString verb = steps[i].section(u' ', 0, 0);
        const int number = steps[i].section(u' ', 1, 1).toInt();
        const QString location = steps[i].section(u' ', 2);
        QDateTime time = opened.addSecs(60 * (i + 1));
        if (verb == u"early")
            time = opened.addSecs(-60);
        else if (verb == u"opening")
            time = opened;
        const SendOutcome outcome = verb == u"fail" ? SendOutcome::PortLost : SendOutcome::Sent;
        entries.append(entryOf(number, outcome, time, location));
    }
    return entries;
}

// "unset", "failed", "set", or "set 2" for a row set by two sends.
QStringList statesOf(const PlanProgress &progress)
{
    QStringList states;
    // A set row sent more than once shows its send count, for example "set 2".
    for (const PlanProgress::Row &row : progress.rows()) {
        switch (row.state) {
        case PlanProgress::State::Unset: states.append(u"unset"_s); break;
        case PlanProgress::State::Failed: states.append(u"failed"_s); break;
        case PlanProgress::State::Set: states.append(row.repeated() ? u"set %1"_s.arg(row.sends) : u"set"_s); break;
        }
    }
    return states;
}

// "9 40x2": each number in turn, with how often it went out when more than once.
QString unplannedOf(const PlanProgress &progress)
{
    QStringList numbers;
    for (const PlanProgress::Unplanned &unplanned : progress.unplanned()) {
        // Each unplanned number appears once, with "xN" added when it went out N times.
        numbers.append(unplanned.repeated() ? u"%1x%2"_s.arg(unplanned.number).arg(unplanned.sends)
                                            : QString::number(unplanned.number));
    }
    return numbers.join(u' ');
}

int nextOf(const PlanProgress &progress)
{
    // next gives a row index from 0, or -1 when no row is left.
    return int(progress.next().value_or(-1));
}

} // namespace

void TestPlanProgress::progressFromTheRecord_data()
{
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QString>("unplanned");

    const QStringList three = {u"1"_s, u"2"_s, u"3"_s};
    const QStringList twoFives = {u"5 东走廊"_s, u"5 西走廊"_s};
    QTest::newRow("nothing sent") << three << QStringList{} << QStringList{u"unset"_s, u"unset"_s, u"unset"_s}
                                  << QString();
    QTest::newRow("sent in any order") << three << QStringList{u"send 3"_s, u"send 1"_s}
                                       << QStringList{u"set"_s, u"unset"_s, u"set"_s} << QString();
    QTest::newRow("every row set") << three << QStringList{u"send 1"_s, u"send 2"_s, u"send 3"_s}
                                   << QStringList{u"set"_s, u"set"_s, u"set"_s} << QString();
    // Row 2 sent twice reads "set 2". Row 1 sent once reads "set".
    QTest::newRow("a repeat is marked") << three << QStringList{u"send 2"_s, u"send 1"_s, u"send 2"_s}
                                        << QStringList{u"set"_s, u"set 2"_s, u"unset"_s} << QString();
    QTest::newRow("failed") << three << QStringList{u"fail 2"_s} << QStringList{u"unset"_s, u"failed"_s, u"unset"_s}
                            << QString();
    QTest::newRow("failed twice") << three << QStringList{u"fail 2"_s, u"fail 2"_s}
                                  << QStringList{u"unset"_s, u"failed"_s, u"unset"_s} << QString();
    QTest::newRow("failed, then sent") << three << QStringList{u"fail 2"_s, u"send 2"_s}
                                       << QStringList{u"unset"_s, u"set"_s, u"unset"_s} << QString();
    // A later failure does not unset a row that has gone out.
    QTest::newRow("sent, then failed: stays set")
        << three << QStringList{u"send 2"_s, u"fail 2"_s} << QStringList{u"unset"_s, u"set"_s, u"unset"_s} << QString();
    // Numbers outside the plan are listed once each, in order of their first send, with their
    // count. A failed send outside the plan is not listed at all.
    QTest::newRow("numbers not in the plan, once each in the order first sent")
        << three << QStringList{u"send 40"_s, u"send 1"_s, u"send 9"_s, u"send 40"_s}
        << QStringList{u"set"_s, u"unset"_s, u"unset"_s} << u"40x2 9"_s;
    QTest::newRow("a failed send outside the plan is not listed")
        << three << QStringList{u"fail 40"_s} << QStringList{u"unset"_s, u"unset"_s, u"unset"_s} << QString();
    // Sends before opening count neither for rows nor as unplanned. A send at the opening instant
    // does count.
    QTest::newRow("sends before the plan was opened do not count")
        << three << QStringList{u"early 1"_s, u"early 40"_s, u"fail 2"_s}
        << QStringList{u"unset"_s, u"failed"_s, u"unset"_s} << QString();
    QTest::newRow("a send as the plan was opened counts")
        << three << QStringList{u"opening 1"_s} << QStringList{u"set"_s, u"unset"_s, u"unset"_s} << QString();
    // Without a location, a send goes to the first row with that number that is not set; a failed
    // row counts as not set. Once all rows with that number are set, further sends repeat the
    // first one.
    QTest::newRow("a number twice in the plan: the second send sets the second row")
        << QStringList{u"5"_s, u"6"_s, u"5"_s} << QStringList{u"send 5"_s, u"send 5"_s}
        << QStringList{u"set"_s, u"unset"_s, u"set"_s} << QString();
    QTest::newRow("a number twice in the plan: the third send repeats the first row")
        << QStringList{u"5"_s, u"5"_s} << QStringList{u"send 5"_s, u"send 5"_s, u"send 5"_s}
        << QStringList{u"set 2"_s, u"set"_s} << QString();
    QTest::newRow("a number twice in the plan: a failed row is set by the next send")
        << QStringList{u"5"_s, u"5"_s} << QStringList{u"fail 5"_s, u"send 5"_s} << QStringList{u"set"_s, u"unset"_s}
        << QString();
    // A send's location picks the row with that number and that location.
    QTest::newRow("the location chooses the row")
        << twoFives << QStringList{u"send 5 西走廊"_s} << QStringList{u"unset"_s, u"set"_s} << QString();
    QTest::newRow("the same location twice is a repeat")
        << twoFives << QStringList{u"send 5 西走廊"_s, u"send 5 西走廊"_s} << QStringList{u"unset"_s, u"set 2"_s}
        << QString();
    QTest::newRow("a failed send at a location fails that row")
        << twoFives << QStringList{u"fail 5 西走廊"_s} << QStringList{u"unset"_s, u"failed"_s} << QString();
    // A location the plan lacks for that number falls back to the first unset row. Here 北走廊 sets
    // row 1, since row 0 is already set.
    QTest::newRow("a location the plan does not have: the number's first row not set")
        << twoFives << QStringList{u"send 5 东走廊"_s, u"send 5 北走廊"_s} << QStringList{u"set"_s, u"set"_s}
        << QString();
    // A location is matched only among rows with the sent number, so 6 at 东走廊 sets row 1, the row
    // for 6.
    QTest::newRow("a location of another number's row is not this number's")
        << QStringList{u"5 东走廊"_s, u"6 西走廊"_s} << QStringList{u"send 6 东走廊"_s}
        << QStringList{u"unset"_s, u"set"_s} << QString();
}

// The progress as the record tells it, whatever the order of its sends.
void TestPlanProgress::progressFromTheRecord()
{
    QFETCH(QStringList, plan);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, states);
    QFETCH(QString, unplanned);

    // Passing the record to the constructor replays all its entries at once.
    const PlanProgress progress(planOf(plan), opened, recordOf(steps));
    QCOMPARE(statesOf(progress), states);
    QCOMPARE(unplannedOf(progress), unplanned);
    // total is the number of plan rows. setCount must equal the number of rows shown as set,
    // repeats included.
    QCOMPARE(progress.total(), plan.size());
    QCOMPARE(progress.setCount(), states.filter(QRegularExpression(u"^set"_s)).size());
}

void TestPlanProgress::nextAfterEachSend_data()
{
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("next"); // rows from 0: before the first step, then after each; -1 for none

    const QStringList four = {u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    QTest::newRow("in the plan's order") << four << QStringList{u"send 1"_s, u"send 2"_s, u"send 3"_s, u"send 4"_s}
                                         << QList<int>{0, 1, 2, 3, -1};
    // After send 3 (row 2), next is row 3. After send 4 (row 3), it wraps to row 0, then moves to
    // row 1. Once every row is set, there is none.
    QTest::newRow("after the row sent, round to the top")
        << four << QStringList{u"send 3"_s, u"send 4"_s, u"send 1"_s, u"send 2"_s} << QList<int>{0, 3, 0, 1, -1};
    QTest::newRow("rows set are passed over") << four << QStringList{u"send 3"_s, u"send 1"_s} << QList<int>{0, 3, 1};
    // After send 4 (row 3), next wraps past rows 0 and 1, which are set, and lands on row 2.
    QTest::newRow("round to the top, passing over rows set")
        << four << QStringList{u"send 1"_s, u"send 2"_s, u"send 4"_s} << QList<int>{0, 1, 2, 2};
    // Failing row 1 moves next to row 2, as a send would. Only after rows 2 and 3 are set does
    // next wrap back to the failed row.
    QTest::newRow("a failed row is still to set, after the others")
        << four << QStringList{u"send 1"_s, u"fail 2"_s, u"send 3"_s, u"send 4"_s} << QList<int>{0, 1, 2, 3, 1};
    // Entries that match no row leave next where it was.
    QTest::newRow("a number not in the plan keeps the place")
        << four << QStringList{u"send 1"_s, u"send 99"_s, u"fail 98"_s} << QList<int>{0, 1, 1, 1};
    QTest::newRow("a send before the plan was opened keeps the place")
        << four << QStringList{u"send 2"_s, u"early 3"_s} << QList<int>{0, 2, 2};
    // Sending row 2 again moves next to the row after it, row 3, even though row 1 was the place
    // before.
    QTest::newRow("a repeat goes on after its row")
        << four << QStringList{u"send 3"_s, u"send 1"_s, u"send 3"_s} << QList<int>{0, 3, 1, 3};
    // With one row, a failure leaves it next. Once it is set, a repeat still leaves no next.
    QTest::newRow("one row") << QStringList{u"5"_s} << QStringList{u"fail 5"_s, u"send 5"_s, u"send 5"_s}
                             << QList<int>{0, 0, -1, -1};
    QTest::newRow("empty plan") << QStringList{} << QStringList{u"send 5"_s} << QList<int>{-1, -1};
    // Sending 5 at 西走廊 sets row 2, and next wraps to row 0. Then 5 without a location sets row 0,
    // its first unset row, and next becomes row 1.
    QTest::newRow("a number twice: its other row next")
        << QStringList{u"5 东走廊"_s, u"6"_s, u"5 西走廊"_s} << QStringList{u"send 5 西走廊"_s, u"send 5"_s}
        << QList<int>{0, 0, 1};
}

void TestPlanProgress::nextAfterEachSend()
{
    QFETCH(QStringList, plan);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, next);

    // The progress starts with no record, and each apply updates it one entry at a time.
    PlanProgress progress(planOf(plan), opened);
    QList<int> chosen{nextOf(progress)};
    for (const RecordEntry &entry : recordOf(steps)) {
        progress.apply(entry);
        chosen.append(nextOf(progress));
    }
    QCOMPARE(chosen, next);
}

// What went out last, not what was tried last.
void TestPlanProgress::setTimeIsTheLastSendThatWentOut()
{
    // record[3] is the second successful send of 1. The failure after it does not change setAt.
    // Row 2 was never sent, so its setAt is a null QDateTime.
    const QList<RecordEntry> record = recordOf({u"fail 1"_s, u"send 1"_s, u"send 2"_s, u"send 1"_s, u"fail 1"_s});
    const PlanProgress progress(planOf({u"1"_s, u"2"_s, u"3"_s}), opened, record);
    QCOMPARE(progress.rows()[0].setAt, record[3].time);
    QCOMPARE(progress.rows()[1].setAt, record[2].time);
    QCOMPARE(progress.rows()[2].setAt, QDateTime());
}

void TestPlanProgress::withoutOpeningTimeEverySendCounts()
{
    // A null opening time sets no cutoff, so even the early sends count.
    const PlanProgress progress(planOf({u"1"_s, u"2"_s}), QDateTime(), recordOf({u"early 1"_s, u"early 40"_s}));
    QCOMPARE(statesOf(progress), (QStringList{u"set"_s, u"unset"_s}));
    QCOMPARE(unplannedOf(progress), u"40"_s);
}

// The power failed as number 2 was being recorded; the program was started
// again and number 3 sent. Number 2's cut line does not count, so it is next.
void TestPlanProgress::recordCutByACrash()
{
    const QList<RecordEntry> sends = recordOf({u"send 1 大厅"_s, u"send 2 走廊"_s, u"send 3 机房"_s});
    // The second entry's line is cut to its first 60 bytes and then ended, as a crash would leave
    // it. RecordFile::parse skips that line and counts it, and still reads the third entry.
    const QByteArray bytes = RecordFormat::header() + formatRecordEntry(sends[0])
                             + formatRecordEntry(sends[1]).first(60) + "\r\n" + formatRecordEntry(sends[2]);
    const RecordFile::Contents record = RecordFile::parse(bytes);
    QCOMPARE(record.skipped, 1);

    const PlanProgress progress(planOf({u"1 大厅"_s, u"2 走廊"_s, u"3 机房"_s}), opened, record.entries);
    QCOMPARE(statesOf(progress), (QStringList{u"set"_s, u"unset"_s, u"set"_s}));
    QCOMPARE(progress.setCount(), 2);
    // Row 1 is the only row not set, so it is next.
    QCOMPARE(nextOf(progress), 1);
}

// A building of 2,000 loudspeakers and a record of 100,000 sends: opening the
// plan reads the whole record once, and each send after that takes one entry.
void TestPlanProgress::largeRecordIsQuick()
{
    constexpr int Rows = 2000;
    constexpr int Sends = 100000;
    QStringList rows;
    for (int i = 0; i < Rows; ++i)
        rows.append(u"%1 %2层 %3号房"_s.arg(i % 127 + 1).arg(i / 127 + 1).arg(i % 127 + 1));
    const Plan plan = planOf(rows);
    QList<RecordEntry> record;
    record.reserve(Sends);
    for (int i = 0; i < Sends; ++i) {
        // Every fourth send named no location, as older lines do; one in
        // ten failed; the last row is never sent.
        const PlanRow &row = plan.rows[(i * 7) % (Rows - 1)];
        const SendOutcome outcome = i % 10 == 9 ? SendOutcome::NotTaken : SendOutcome::Sent;
        const QString location = i % 4 == 3 ? QString() : row.location;
        record.append(entryOf(row.number, outcome, opened.addSecs(i), location));
    }

    QElapsedTimer timer;
    timer.start();
    PlanProgress progress(plan, opened, record);
    const qint64 buildNs = timer.nsecsElapsed();
    timer.restart();
    // This final send sets the last row, so all 2000 rows are set and there is no next row.
    progress.apply(entryOf(plan.rows.constLast().number, SendOutcome::Sent, opened.addSecs(Sends),
                           plan.rows.constLast().location));
    const std::optional<qsizetype> next = progress.next();
    const qint64 applyNs = timer.nsecsElapsed();

    qInfo("built from %d entries in %.1f ms; one send applied in %.3f ms", Sends, double(buildNs) / 1e6,
          double(applyNs) / 1e6);
    QCOMPARE(progress.setCount(), Rows);
    QVERIFY(!next);
    // The build must take under one second, and the single apply plus next under 5 ms.
    QVERIFY2(buildNs < qint64(1000) * 1000 * 1000, "building took a second or more");
    QVERIFY2(applyNs < qint64(5) * 1000 * 1000, "a send took 5 ms or more");
}

QTEST_GUILESS_MAIN(TestPlanProgress)
#include "tst_planprogress.moc"
