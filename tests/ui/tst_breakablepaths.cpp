// SPDX-License-Identifier: MIT

#include "breakablepaths.h"

#include <QTest>

class TestBreakablePaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void breaksInsidePathsOnly_data();
    void breaksInsidePathsOnly();
};

// "|" stands for the invisible chance to break a line.
void TestBreakablePaths::breaksInsidePathsOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("broken");

    // A break goes between every two characters of a path-like run and nowhere else. The run here
    // ends before the colon, so "x" gets a break after it.
    QTest::newRow("a path") << QStringLiteral("/dev/pts/3") << QStringLiteral("/|d|e|v|/|p|t|s|/|3");
    QTest::newRow("a path in a line, words left whole")
        << QStringLiteral("/dev/x: No such file") << QStringLiteral("/|d|e|v|/|x|: No such file");
    QTest::newRow("a Windows path") << QStringLiteral("\\\\.\\COM10") << QStringLiteral("\\|\\|.|\\|C|O|M|1|0");
    // "/b" and "c/" each get one inner break; the two blanks and the newline are kept.
    QTest::newRow("blanks and lines kept") << QStringLiteral("a  /b\n c/") << QStringLiteral("a  /|b\n c|/");
    QTest::newRow("Chinese, which wraps anywhere already")
        << QStringLiteral("此设备已用于COM1，请为COM2选择其他设备。")
        << QStringLiteral("此设备已用于COM1，请为COM2选择其他设备。");
    // A null string gives a result equal to a null string.
    QTest::newRow("empty") << QString() << QString();
}

void TestBreakablePaths::breaksInsidePathsOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, broken);

    // U+200B is the zero-width space. replace() changes "broken" in place, and "broken" is the
    // test's own fetched copy.
    QCOMPARE(breakablePaths(text), broken.replace(u'|', QChar(0x200B)));
}

QTEST_GUILESS_MAIN(TestBreakablePaths)
#include "tst_breakablepaths.moc"
