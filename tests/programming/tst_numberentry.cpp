#include "numberentry.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<int>)

class TestNumberEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void everyShortTextAgreesWithAnIndependentReading();
    void sendable_data();
    void sendable();
};

namespace {

const std::optional<int> fails;

// What a text should give, worked out another way than the parser does: an
// input method's full-width characters narrowed by their Unicode
// decomposition, then a pattern for blanks around one to three ASCII digits,
// then the number those digits spell.
std::optional<int> expectedNumber(const QString &text)
{
    QString narrow;
    for (const QChar c : text)
        narrow += c.decompositionTag() == QChar::Wide ? c.decomposition() : QString(c);
    static const QRegularExpression blanksAroundDigits(QStringLiteral("^ *([0-9]{1,3}) *$"));
    const QRegularExpressionMatch match = blanksAroundDigits.match(narrow);
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(1).toInt();
    if (number > 255)
        return std::nullopt;
    return number;
}

} // namespace

void TestNumberEntry::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("expected");

    QTest::newRow("one digit") << QStringLiteral("7") << std::optional<int>(7);
    QTest::newRow("three digits") << QStringLiteral("127") << std::optional<int>(127);
    QTest::newRow("leading zeros") << QStringLiteral("007") << std::optional<int>(7);
    QTest::newRow("zero") << QStringLiteral("0") << std::optional<int>(0);
    QTest::newRow("largest byte") << QStringLiteral("255") << std::optional<int>(255);
    QTest::newRow("beyond a byte") << QStringLiteral("256") << fails;
    QTest::newRow("999") << QStringLiteral("999") << fails;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << std::optional<int>(12);
    QTest::newRow("mixed widths") << QStringLiteral("1２7") << std::optional<int>(127);
    QTest::newRow("blank before") << QStringLiteral(" 12") << std::optional<int>(12);
    QTest::newRow("blank after") << QStringLiteral("12 ") << std::optional<int>(12);
    QTest::newRow("ideographic blank") << QStringLiteral("\u30005") << std::optional<int>(5);
    QTest::newRow("empty") << QString() << fails;
    QTest::newRow("only blanks") << QStringLiteral("   ") << fails;
    QTest::newRow("blank inside") << QStringLiteral("1 2") << fails;
    QTest::newRow("four digits") << QStringLiteral("0012") << fails;
    QTest::newRow("plus sign") << QStringLiteral("+12") << fails;
    QTest::newRow("minus sign") << QStringLiteral("-1") << fails;
    QTest::newRow("fraction") << QStringLiteral("1.5") << fails;
    QTest::newRow("exponent") << QStringLiteral("1e2") << fails;
    QTest::newRow("hexadecimal") << QStringLiteral("0x1") << fails;
    QTest::newRow("thousands separator") << QStringLiteral("1,2") << fails;
    QTest::newRow("trailing letter") << QStringLiteral("1a") << fails;
    QTest::newRow("Chinese numeral") << QStringLiteral("十二") << fails;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << fails;
    QTest::newRow("superscript digit") << QStringLiteral("\u00B2") << fails;
}

void TestNumberEntry::parse()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, expected);

    const std::optional<quint8> parsed = parseSpeakerNumber(text);
    QCOMPARE(parsed.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(int(*parsed), *expected);
}

// Every text of up to three characters from an alphabet with digits of both
// widths, blanks of both widths, digits of other scripts and the characters
// of other notations.
void TestNumberEntry::everyShortTextAgreesWithAnIndependentReading()
{
    const QString alphabet = QStringLiteral("0123456789０１２３４５６７８９ \u3000+-.ex,a中\u00B2\u0663");
    QStringList shorter{QString()};
    for (int length = 1; length <= 3; ++length) {
        QStringList texts;
        for (const QString &start : shorter) {
            for (const QChar c : alphabet)
                texts.append(start + c);
        }
        for (const QString &text : texts) {
            const std::optional<quint8> parsed = parseSpeakerNumber(text);
            const std::optional<int> expected = expectedNumber(text);
            QVERIFY2(parsed.has_value() == expected.has_value(), qPrintable(QStringLiteral("text \"%1\"").arg(text)));
            if (parsed)
                QCOMPARE(int(*parsed), *expected);
        }
        shorter = texts;
    }
}

// Only a number from 1 to 127 may be sent.
void TestNumberEntry::sendable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("address");

    QTest::newRow("12") << QStringLiteral("12") << std::optional<int>(12);
    QTest::newRow("1, the first") << QStringLiteral("1") << std::optional<int>(1);
    QTest::newRow("127, the last") << QStringLiteral("127") << std::optional<int>(127);
    QTest::newRow("full-width 126") << QStringLiteral("１２６") << std::optional<int>(126);
    QTest::newRow("zero") << QStringLiteral("0") << fails;
    QTest::newRow("128") << QStringLiteral("128") << fails;
    QTest::newRow("255, would wrap to 127") << QStringLiteral("255") << fails;
    QTest::newRow("empty") << QString() << fails;
    QTest::newRow("letter after digit") << QStringLiteral("1a") << fails;
}

void TestNumberEntry::sendable()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, address);

    const std::optional<quint8> sendable = sendableAddress(text);
    QCOMPARE(sendable.has_value(), address.has_value());
    if (address)
        QCOMPARE(int(*sendable), *address);
}

QTEST_GUILESS_MAIN(TestNumberEntry)
#include "tst_numberentry.moc"
