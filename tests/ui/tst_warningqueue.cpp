// SPDX-License-Identifier: MIT

#include "warningqueue.h"

#include <QHash>
#include <QTest>

// Drives a WarningQueue through scripted arrivals and dismissals and checks each verdict and each
// next warning shown.
class TestWarningQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneBoxAtATime_data();
    void oneBoxAtATime();
};

namespace {

// A and B are different warnings; A2 says what A says with other details, and
// T is A's message under another title.
const QHash<QString, Warning> warnings = {
    {QStringLiteral("A"), {QStringLiteral("警告"), QStringLiteral("串口已断开！"), QString()}},
    {QStringLiteral("A2"), {QStringLiteral("警告"), QStringLiteral("串口已断开！"), QStringLiteral("/dev/ttyUSB0")}},
    {QStringLiteral("B"), {QStringLiteral("警告"), QStringLiteral("数据发送失败！"), QString()}},
    {QStringLiteral("C"), {QStringLiteral("系统信息"), QStringLiteral("无效数据"), QString()}},
    {QStringLiteral("T"), {QStringLiteral("系统信息"), QStringLiteral("串口已断开！"), QString()}},
};

// Maps a warning back to its key by comparing all three fields; no two entries match on every
// field, so at most one key fits, and a warning outside the table gives "?".
QString nameOf(const Warning &warning)
{
    for (auto it = warnings.cbegin(); it != warnings.cend(); ++it) {
        if (it->title == warning.title && it->message == warning.message && it->details == warning.details)
            return it.key();
    }
    return QStringLiteral("?");
}

} // namespace

// Steps: "+X" a warning X arrives, "-" the open box is dismissed. Outcomes:
// show, wait or drop for an arrival; the warning shown next, or none, for a
// dismissal.
void TestWarningQueue::oneBoxAtATime_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("outcomes");

    // Splits on single spaces, so each step or outcome is one word with no extra spaces.
    const auto list = [](const char *text) { return QString::fromLatin1(text).split(u' '); };
    QTest::newRow("first shows at once") << list("+A -") << list("show none");
    QTest::newRow("second waits for the first") << list("+A +B - -") << list("show wait B none");
    QTest::newRow("waiting ones follow in order") << list("+A +B +C - - -") << list("show wait wait B C none");
    QTest::newRow("repeat of the open one dropped") << list("+A +A -") << list("show drop none");
    // A2 is dropped while A is open although its details differ, so details do not count toward
    // being a repeat.
    QTest::newRow("repeat with other details dropped") << list("+A +A2 -") << list("show drop none");
    QTest::newRow("repeat of a waiting one dropped") << list("+A +B +B - -") << list("show wait drop B none");
    // Here the title does count: T waits behind A, and dismissing A brings T up.
    QTest::newRow("same message under another title waits") << list("+A +T -") << list("show wait T");
    QTest::newRow("shown again once dismissed") << list("+A - +A") << list("show none show");
    QTest::newRow("waiting one, once open, drops its repeat") << list("+A +B - +B") << list("show wait B drop");
    // Once A is dismissed it is no longer held against new arrivals, so with B open a new A waits,
    // and dismissing B gives A.
    QTest::newRow("dismissed one may wait again") << list("+A +B - +A -") << list("show wait B wait A");
}

void TestWarningQueue::oneBoxAtATime()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, outcomes);

    WarningQueue queue;
    QStringList seen;
    for (const QString &step : steps) {
        if (step == QLatin1String("-")) {
            // An empty optional means nothing is waiting and no box stays open.
            const std::optional<Warning> next = queue.dismissed();
            seen.append(next ? nameOf(*next) : QStringLiteral("none"));
            continue;
        }
        // mid(1) strips the "+" to get the key into the warnings table.
        switch (queue.arrive(warnings.value(step.mid(1)))) {
        case WarningQueue::Arrival::ShowNow: seen.append(QStringLiteral("show")); break;
        case WarningQueue::Arrival::Wait: seen.append(QStringLiteral("wait")); break;
        case WarningQueue::Arrival::Drop: seen.append(QStringLiteral("drop")); break;
        }
    }
    QCOMPARE(seen, outcomes);
}

// A headless main is enough here because the queue is tested without any widgets.
QTEST_GUILESS_MAIN(TestWarningQueue)
#include "tst_warningqueue.moc"
