// SPDX-License-Identifier: MIT

#include "planjob.h"

#include <QTemporaryDir>
#include <QTest>

// The plan in use, as a restart finds it.
class TestPlanJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noPlanUntilOneIsStored();
    void storedPlanComesBackWhole();
    void laterPlanTakesOver();
};

namespace {

// Builds a plan from its parts. The rows are given directly, line included.
Plan planOf(const QString &name, const QList<PlanRow> &rows, const QStringList &extraColumns = {})
{
    Plan plan;
    plan.name = name;
    plan.extraColumns = extraColumns;
    plan.rows = rows;
    return plan;
}

// A fixed offset of eight hours keeps the stored time independent of the machine's time zone.
const QDateTime morning(QDate(2026, 12, 13), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600);

} // namespace

void TestPlanJob::noPlanUntilOneIsStored()
{
    const QTemporaryDir folder;
    // A fresh, empty folder holds no stored plan, so load gives nothing.
    QVERIFY(!PlanJob(folder.path()).load());
}

void TestPlanJob::storedPlanComesBackWhole()
{
    const QTemporaryDir folder;
    // The fields hold a comma, quotes, a leading '=', an empty zone and an empty extra field, and
    // each must come back unchanged.
    const Plan plan =
        planOf(QStringLiteral("三号楼"),
               {{12, QStringLiteral("大堂, 东侧 \"A\""), QStringLiteral("一区"), {QStringLiteral("6W")}, 2},
                {7, QStringLiteral("=走廊"), QString(), {QString()}, 3}},
               {QStringLiteral("功率")});
    // The test expects store to give std::nullopt when storing succeeded.
    QCOMPARE(PlanJob(folder.path()).store({plan, morning}), std::nullopt);

    // A second PlanJob on the same folder does the load, so the plan must come from what was
    // stored, not from the object that stored it.
    const std::optional<PlanJob::Stored> loaded = PlanJob(folder.path()).load();
    QVERIFY(loaded);
    QCOMPARE(loaded->since, morning);
    QCOMPARE(loaded->plan.name, plan.name);
    QCOMPARE(loaded->plan.extraColumns, plan.extraColumns);
    QCOMPARE(loaded->plan.rows.size(), plan.rows.size());
    // Each row's number, location, zone and extra are compared, but not its line.
    for (qsizetype i = 0; i < plan.rows.size(); ++i) {
        QCOMPARE(loaded->plan.rows[i].number, plan.rows[i].number);
        QCOMPARE(loaded->plan.rows[i].location, plan.rows[i].location);
        QCOMPARE(loaded->plan.rows[i].zone, plan.rows[i].zone);
        QCOMPARE(loaded->plan.rows[i].extra, plan.rows[i].extra);
    }
}

void TestPlanJob::laterPlanTakesOver()
{
    const QTemporaryDir folder;
    const PlanJob job(folder.path());
    QCOMPARE(job.store({planOf(QStringLiteral("first"), {{1, QStringLiteral("a"), {}, {}, 2}}), morning}),
             std::nullopt);
    const QDateTime later = morning.addDays(1);
    // Storing again in the same folder replaces the earlier plan. load then gives the second plan
    // and its time.
    QCOMPARE(job.store({planOf(QStringLiteral("second"), {{2, QStringLiteral("b"), {}, {}, 2}}), later}), std::nullopt);

    const std::optional<PlanJob::Stored> loaded = job.load();
    QVERIFY(loaded);
    QCOMPARE(loaded->plan.name, QStringLiteral("second"));
    QCOMPARE(loaded->since, later);
    QCOMPARE(loaded->plan.rows.size(), 1);
    QCOMPARE(loaded->plan.rows[0].number, quint8(2));
}

QTEST_GUILESS_MAIN(TestPlanJob)
#include "tst_planjob.moc"
