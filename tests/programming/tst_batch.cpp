// SPDX-License-Identifier: MIT

#include "batch.h"

#include <QTest>

class TestBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duplicate_data();
    void duplicate();
    void batchEndsAfter127Sends();
    void texts_data();
    void texts();
    void keepsWhereItsLastNumberWent();
};

namespace {

// The batch after these sends, with a recount, which begins a batch, marked
// as -1.
Batch batchAfter(const QList<int> &sends)
{
    // Starts empty; each -1 replaces the batch with a new empty one, as a recount does, and every
    // other value is added, so only the sends after the last -1 remain.
    Batch batch;
    for (const int sent : sends) {
        if (sent < 0)
            batch = Batch();
        else
            batch.add(static_cast<quint8>(sent));
    }
    return batch;
}

} // namespace

// Sends before the last one, with a recount marked as -1; then the last send.
void TestBatch::duplicate_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("text");

    QTest::newRow("first send") << QList<int>{} << 12 << false << QStringLiteral(" 12");
    QTest::newRow("same twice") << QList<int>{12} << 12 << true << QStringLiteral(" 12 12");
    QTest::newRow("repeat further back") << QList<int>{12, 5, 7} << 12 << true << QStringLiteral(" 12 5 7 12");
    QTest::newRow("other number") << QList<int>{12, 5} << 6 << false << QStringLiteral(" 12 5 6");
    // The recount forgets 12, so sending it again is no repeat and the text holds it once.
    QTest::newRow("sent before a recount") << QList<int>{12, -1} << 12 << false << QStringLiteral(" 12");
    QTest::newRow("recount, then repeat in new batch")
        << QList<int>{12, -1, 12} << 12 << true << QStringLiteral(" 12 12");
}

void TestBatch::duplicate()
{
    QFETCH(QList<int>, before);
    QFETCH(int, number);
    QFETCH(bool, duplicate);
    QFETCH(QString, text);

    Batch batch = batchAfter(before);
    // add reports whether the number is already in the current batch, checked before it is
    // appended.
    QCOMPARE(batch.add(static_cast<quint8>(number)), duplicate);
    QCOMPARE(batch.text(), text);
}

void TestBatch::batchEndsAfter127Sends()
{
    Batch batch;
    for (int i = 1; i <= 126; ++i)
        QVERIFY(!batch.add(static_cast<quint8>(i)));
    QCOMPARE(batch.count(), qsizetype(126));

    // 1 is already in the batch, so the 127th add reports a repeat; afterwards the batch is empty
    // and does not keep that 127th number.
    QVERIFY2(batch.add(1), "the 127th send is still checked against its batch");
    QCOMPARE(batch.count(), qsizetype(0));
    QCOMPARE(batch.text(), QString());

    // The first send of the next batch repeats nothing of the last one.
    QVERIFY(!batch.add(1));
    // Since the old batch was dropped, 1 is new again and starts the next batch alone.
    QCOMPARE(batch.count(), qsizetype(1));
    QCOMPARE(batch.text(), QStringLiteral(" 1"));
}

// Sends in order, with Recount marked as -1: the list as the window shows
// it, the text copied, and the rows of the tooltip.
void TestBatch::texts_data()
{
    QTest::addColumn<QList<int>>("sends");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("rows");

    QList<int> eleven;
    // 11, 22 and so on up to 121: eleven numbers, all within 1 to 127.
    for (int i = 1; i <= 11; ++i)
        eleven.append(i * 11);

    QTest::newRow("nothing sent") << QList<int>{} << QString() << QString() << QString();
    QTest::newRow("one") << QList<int>{127} << QStringLiteral(" 127") << QStringLiteral("127") << QStringLiteral("127");
    QTest::newRow("three, each after one blank")
        << QList<int>{5, 12, 7} << QStringLiteral(" 5 12 7") << QStringLiteral("5 12 7") << QStringLiteral("5 12 7");
    QTest::newRow("ten fill one row") << eleven.mid(0, 10) << QStringLiteral(" 11 22 33 44 55 66 77 88 99 110")
                                      << QStringLiteral("11 22 33 44 55 66 77 88 99 110")
                                      << QStringLiteral("11 22 33 44 55 66 77 88 99 110");
    // text puts a blank before each number, copyText puts one only between them, and rows breaks
    // the line after every tenth number, so the eleventh begins a second row.
    QTest::newRow("eleventh starts a row") << eleven << QStringLiteral(" 11 22 33 44 55 66 77 88 99 110 121")
                                           << QStringLiteral("11 22 33 44 55 66 77 88 99 110 121")
                                           << QStringLiteral("11 22 33 44 55 66 77 88 99 110\n121");
    QTest::newRow("repeats kept") << QList<int>{3, 3} << QStringLiteral(" 3 3") << QStringLiteral("3 3")
                                  << QStringLiteral("3 3");
    QTest::newRow("only the batch after a recount")
        << QList<int>{9, -1, 4} << QStringLiteral(" 4") << QStringLiteral("4") << QStringLiteral("4");
}

void TestBatch::texts()
{
    QFETCH(QList<int>, sends);
    QFETCH(QString, text);
    QFETCH(QString, copy);
    QFETCH(QString, rows);

    const Batch batch = batchAfter(sends);
    QCOMPARE(batch.text(), text);
    // count must agree with the list that numbers returns.
    QCOMPARE(batch.count(), qsizetype(batch.numbers().size()));
    QCOMPARE(batch.copyText(), copy);
    QCOMPARE(batch.rows(), rows);
}

// Restoring offers a batch by the port and device its last number went to.
void TestBatch::keepsWhereItsLastNumberWent()
{
    // A fixed start time at UTC+8 and a fixed string, so the id can be compared exactly after the
    // adds.
    const BatchId id{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600),
                     QStringLiteral("0a1b2c3d")};
    Batch batch(id);
    // Each add with a port and device records where that number went; the second add replaces the
    // first's port and device, while numbers keeps both.
    batch.add(5, Port::Com1, QStringLiteral("/dev/ttyUSB0"));
    batch.add(6, Port::Com2, QStringLiteral("/dev/ttyUSB1"));

    QCOMPARE(batch.id(), id);
    QCOMPARE(batch.port(), Port::Com2);
    QCOMPARE(batch.device(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(batch.numbers(), (QList<quint8>{5, 6}));
}

QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
