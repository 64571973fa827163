#include "sentbatch.h"

#include <QTest>

class TestSentBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsNumbersEachAfterOneBlank();
    void duplicate_data();
    void duplicate();
    void batchEndsAfter127Sends();
    void copyAndRows_data();
    void copyAndRows();
    void restore_data();
    void restore();
};

namespace {

// The batch after these sends, with a recount marked as -1.
SentBatch batchAfter(const QList<int> &sends)
{
    SentBatch batch;
    for (const int sent : sends) {
        if (sent < 0)
            batch.clear();
        else
            batch.record(static_cast<quint8>(sent));
    }
    return batch;
}

} // namespace

void TestSentBatch::listsNumbersEachAfterOneBlank()
{
    SentBatch batch;
    QCOMPARE(batch.text(), QString());
    batch.record(5);
    batch.record(12);
    batch.record(7);
    QCOMPARE(batch.text(), QStringLiteral(" 5 12 7"));
    QCOMPARE(batch.count(), qsizetype(3));
}

// Sends before the last one, with a recount marked as -1; then the last send.
void TestSentBatch::duplicate_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("text");

    QTest::newRow("first send") << QList<int>{} << 12 << false << QStringLiteral(" 12");
    QTest::newRow("same twice") << QList<int>{12} << 12 << true << QStringLiteral(" 12 12");
    QTest::newRow("repeat further back") << QList<int>{12, 5, 7} << 12 << true << QStringLiteral(" 12 5 7 12");
    QTest::newRow("other number") << QList<int>{12, 5} << 6 << false << QStringLiteral(" 12 5 6");
    QTest::newRow("sent before a recount") << QList<int>{12, -1} << 12 << false << QStringLiteral(" 12");
    QTest::newRow("recount, then repeat in new batch")
        << QList<int>{12, -1, 12} << 12 << true << QStringLiteral(" 12 12");
}

void TestSentBatch::duplicate()
{
    QFETCH(QList<int>, before);
    QFETCH(int, number);
    QFETCH(bool, duplicate);
    QFETCH(QString, text);

    SentBatch batch = batchAfter(before);
    QCOMPARE(batch.record(static_cast<quint8>(number)), duplicate);
    QCOMPARE(batch.text(), text);
}

void TestSentBatch::batchEndsAfter127Sends()
{
    SentBatch batch;
    for (int i = 1; i <= 126; ++i)
        QVERIFY(!batch.record(static_cast<quint8>(i)));
    QCOMPARE(batch.count(), qsizetype(126));

    QVERIFY2(batch.record(1), "the 127th send is still checked against its batch");
    QCOMPARE(batch.count(), qsizetype(0));
    QCOMPARE(batch.text(), QString());

    // The first send of the next batch repeats nothing of the last one.
    QVERIFY(!batch.record(1));
    QCOMPARE(batch.count(), qsizetype(1));
    QCOMPARE(batch.text(), QStringLiteral(" 1"));
}

// Sends in order, with Recount marked as -1.
void TestSentBatch::copyAndRows_data()
{
    QTest::addColumn<QList<int>>("sends");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("rows");

    QList<int> eleven;
    for (int i = 1; i <= 11; ++i)
        eleven.append(i * 11);

    QTest::newRow("nothing sent") << QList<int>{} << QString() << QString();
    QTest::newRow("one") << QList<int>{127} << QStringLiteral("127") << QStringLiteral("127");
    QTest::newRow("three, blank between")
        << QList<int>{5, 12, 7} << QStringLiteral("5 12 7") << QStringLiteral("5 12 7");
    QTest::newRow("ten fill one row") << eleven.mid(0, 10) << QStringLiteral("11 22 33 44 55 66 77 88 99 110")
                                      << QStringLiteral("11 22 33 44 55 66 77 88 99 110");
    QTest::newRow("eleventh starts a row") << eleven << QStringLiteral("11 22 33 44 55 66 77 88 99 110 121")
                                           << QStringLiteral("11 22 33 44 55 66 77 88 99 110\n121");
    QTest::newRow("repeats kept") << QList<int>{3, 3} << QStringLiteral("3 3") << QStringLiteral("3 3");
    QTest::newRow("only the batch after a recount")
        << QList<int>{9, -1, 4} << QStringLiteral("4") << QStringLiteral("4");
}

void TestSentBatch::copyAndRows()
{
    QFETCH(QList<int>, sends);
    QFETCH(QString, copy);
    QFETCH(QString, rows);

    const SentBatch batch = batchAfter(sends);
    QCOMPARE(batch.copyText(), copy);
    QCOMPARE(batch.rows(), rows);
}

// A batch brought back: its numbers in order, the duplicate check, and the
// 127-send reset counting them.
void TestSentBatch::restore_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("restored");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("repeated");
    QTest::addColumn<QString>("text"); // after the next send

    QList<int> full;
    for (int number = 1; number <= 126; ++number)
        full.append(number);

    QTest::newRow("in order, repeats kept")
        << QList<int>{} << QList<int>{5, 12, 5} << 12 << true << QStringLiteral(" 5 12 5 12");
    QTest::newRow("a number not in it") << QList<int>{} << QList<int>{5, 12} << 7 << false << QStringLiteral(" 5 12 7");
    QTest::newRow("takes the place of what was there")
        << QList<int>{7, 8} << QList<int>{5} << 7 << false << QStringLiteral(" 5 7");
    QTest::newRow("126 restored, the next send ends the batch") << QList<int>{} << full << 1 << true << QString();
    QTest::newRow("more than a batch leaves what follows the 127th")
        << QList<int>{} << full + QList<int>{127, 3, 4} << 3 << true << QStringLiteral(" 3 4 3");
}

void TestSentBatch::restore()
{
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, restored);
    QFETCH(int, next);
    QFETCH(bool, repeated);
    QFETCH(QString, text);

    SentBatch batch;
    for (const int number : before)
        batch.record(static_cast<quint8>(number));
    QList<quint8> numbers;
    for (const int number : restored)
        numbers.append(static_cast<quint8>(number));
    batch.restore(numbers);

    QCOMPARE(batch.record(static_cast<quint8>(next)), repeated);
    QCOMPARE(batch.text(), text);
}

QTEST_GUILESS_MAIN(TestSentBatch)
#include "tst_sentbatch.moc"
