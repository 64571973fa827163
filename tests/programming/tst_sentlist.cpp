/*
 * Checks SentList, which records sent numbers in batches. record() adds a number and reports
 * whether it repeats one already in the current batch, and recount() starts a new batch. text(),
 * copyText() and rows() render only the current batch. Each test builds a fresh list, feeds it
 * sends in order, then compares counts and rendered strings. The data-driven tests encode
 * recount() as -1 so that one list carries both calls in their order.
 */
#include "sentlist.h"

#include <QTest>

class TestSentList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsNumbersEachAfterOneBlank();
    void duplicate_data();
    void duplicate();
    void batchEndsAfter127Sends();
    void copyAndRows_data();
    void copyAndRows();
};

void TestSentList::listsNumbersEachAfterOneBlank()
{
    // An empty list renders as an empty string. Each recorded number is then written after one
    // blank, so text() starts with a blank, and count() is the number of sends in the batch.
    SentList list;
    QCOMPARE(list.text(), QString());
    list.record(5);
    list.record(12);
    list.record(7);
    QCOMPARE(list.text(), QStringLiteral(" 5 12 7"));
    QCOMPARE(list.count(), qint16(3));
}

// Sends before the last one, with Recount marked as -1; then the last send.
void TestSentList::duplicate_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("text");

    // record() returns true only when the number is already in the current batch, however far back
    // it was sent.
    QTest::newRow("first send") << QList<int>{} << 12 << false << QStringLiteral(" 12");
    QTest::newRow("same twice") << QList<int>{12} << 12 << true << QStringLiteral(" 12 12");
    QTest::newRow("repeat further back") << QList<int>{12, 5, 7} << 12 << true << QStringLiteral(" 12 5 7 12");
    QTest::newRow("other number") << QList<int>{12, 5} << 6 << false << QStringLiteral(" 12 5 6");
    // recount() empties the batch: 12 is no longer there, so the second 12 is no repeat and text()
    // shows it alone.
    QTest::newRow("sent before a recount") << QList<int>{12, -1} << 12 << false << QStringLiteral(" 12");
    // After recount(), the first 12 of the new batch makes the next 12 a repeat again.
    QTest::newRow("recount, then repeat in new batch")
        << QList<int>{12, -1, 12} << 12 << true << QStringLiteral(" 12 12");
}

void TestSentList::duplicate()
{
    QFETCH(QList<int>, before);
    QFETCH(int, number);
    QFETCH(bool, duplicate);
    QFETCH(QString, text);

    SentList list;
    // Negative values call recount() and the rest go to record(). Only the final send's result is
    // checked, so the results here are ignored.
    for (const int sent : before) {
        if (sent < 0)
            list.recount();
        else
            list.record(static_cast<qint16>(sent));
    }
    QCOMPARE(list.record(static_cast<qint16>(number)), duplicate);
    QCOMPARE(list.text(), text);
}

// A batch takes 126 sends. The 127th is still checked for repeats, and then the batch is emptied.
void TestSentList::batchEndsAfter127Sends()
{
    SentList list;
    for (int i = 1; i <= 126; ++i)
        QVERIFY(!list.record(static_cast<qint16>(i)));
    QCOMPARE(list.count(), qint16(126));

    // 1 was the first send of the batch, so the 127th send reports a repeat before count() drops
    // to 0 and text() to empty.
    QVERIFY2(list.record(1), "the 127th send is still checked against its batch");
    QCOMPARE(list.count(), qint16(0));
    QCOMPARE(list.text(), QString());

    // The first send of the next batch repeats nothing of the last one.
    QVERIFY(!list.record(1));
    // The new batch counts from 1 and renders with the usual leading blank.
    QCOMPARE(list.count(), qint16(1));
    QCOMPARE(list.text(), QStringLiteral(" 1"));
}

// Sends in order, with Recount marked as -1.
void TestSentList::copyAndRows_data()
{
    QTest::addColumn<QList<int>>("sends");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("rows");

    // The multiples 11, 22, up to 121 give eleven sends: the first ten fill one row and 121 is
    // left for the second.
    QList<int> eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.append(i * 11);

    // Unlike text(), copyText() and rows() have no leading blank. rows() puts a newline after
    // every tenth number.
    QTest::newRow("nothing sent") << QList<int>{} << QString() << QString();
    QTest::newRow("one") << QList<int>{127} << QStringLiteral("127") << QStringLiteral("127");
    QTest::newRow("three, blank between")
        << QList<int>{5, 12, 7} << QStringLiteral("5 12 7") << QStringLiteral("5 12 7");
    QTest::newRow("ten fill one row") << eleven.mid(0, 10) << QStringLiteral("11 22 33 44 55 66 77 88 99 110")
                                      << QStringLiteral("11 22 33 44 55 66 77 88 99 110");
    QTest::newRow("eleventh starts a row") << eleven << QStringLiteral("11 22 33 44 55 66 77 88 99 110 121")
                                           << QStringLiteral("11 22 33 44 55 66 77 88 99 110\n121");
    // Repeats are still listed; record() only reports them.
    QTest::newRow("repeats kept") << QList<int>{3, 3} << QStringLiteral("3 3") << QStringLiteral("3 3");
    // 9 was sent before recount(), so both renderings show only 4.
    QTest::newRow("only the batch after a recount")
        << QList<int>{9, -1, 4} << QStringLiteral("4") << QStringLiteral("4");
}

void TestSentList::copyAndRows()
{
    QFETCH(QList<int>, sends);
    QFETCH(QString, copy);
    QFETCH(QString, rows);

    SentList list;
    for (const int sent : sends) {
        if (sent < 0)
            list.recount();
        else
            list.record(static_cast<qint16>(sent));
    }
    QCOMPARE(list.copyText(), copy);
    QCOMPARE(list.rows(), rows);
}

QTEST_GUILESS_MAIN(TestSentList)
#include "tst_sentlist.moc"
