// SPDX-License-Identifier: MIT

#include "numberentry.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// Lets QFETCH carry the optional<int> and NumberEdit::Outcome columns through QVariant.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(NumberEdit::Outcome)

class TestNumberEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void everyShortTextAgreesWithAnIndependentReading();
    void sendable_data();
    void sendable();
    void edit_data();
    void edit();
};

namespace {

// An empty optional, the expected result wherever a text must be refused.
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
    // Only ASCII blanks may stand around the digits and none between them; the cap of three digits
    // makes "0012" fail while "007" passes.
    static const QRegularExpression blanksAroundDigits(QStringLiteral("^ *([0-9]{1,3}) *$"));
    const QRegularExpressionMatch match = blanksAroundDigits.match(narrow);
    if (!match.hasMatch())
        return std::nullopt;
    const int number = match.captured(1).toInt();
    // Three digits can spell up to 999, but only 0 to 255 fit the quint8 the parser returns.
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
    // Three digits, yet one past a byte, so the text must be refused and not wrapped.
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
    // These count as digits in Unicode but have no Wide decomposition, so they fail as any other
    // character would.
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << fails;
    QTest::newRow("superscript digit") << QStringLiteral("\u00B2") << fails;
}

void TestNumberEntry::parse()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, expected);

    // The value is compared only when a number was expected; for a refused text only has_value is
    // checked.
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
    // 32 characters, so the loop checks 32 + 1024 + 32768 texts of length one to three.
    const QString alphabet = QStringLiteral("0123456789０１２３４５６７８９ \u3000+-.ex,a中\u00B2\u0663");
    QStringList shorter{QString()};
    for (int length = 1; length <= 3; ++length) {
        QStringList texts;
        for (const QString &start : shorter) {
            // Every text of the previous length is extended by every character of the alphabet,
            // which gives all texts of this length.
            for (const QChar c : alphabet)
                texts.append(start + c);
        }
        for (const QString &text : texts) {
            const std::optional<quint8> parsed = parseSpeakerNumber(text);
            const std::optional<int> expected = expectedNumber(text);
            // The message names the text that disagreed, since one failure among thousands would
            // otherwise be hard to find.
            QVERIFY2(parsed.has_value() == expected.has_value(), qPrintable(QStringLiteral("text \"%1\"").arg(text)));
            if (parsed)
                QCOMPARE(int(*parsed), *expected);
        }
        // Only this length's texts seed the next length, so each length is built once.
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
    // parseSpeakerNumber accepts 0, 128 and 255, but sendableAddress must refuse them; 255 would
    // otherwise give the same frame as 127.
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

// The box held "before"; an edit left "after", the cursor at "cursor", just
// behind what came in.
void TestNumberEntry::edit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<NumberEdit::Outcome>("outcome");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");

    const auto taken = NumberEdit::Outcome::Taken;
    const auto ignored = NumberEdit::Outcome::Ignored;
    const auto tooLong = NumberEdit::Outcome::TooLong;
    // One key at a time, whatever it is, up to the box's length.
    QTest::newRow("typed digit") << u"1"_s << u"12"_s << 2 << taken << u"12"_s << 2;
    // One typed character is taken unchanged, letter or blank, as long as the text stays within
    // three characters.
    QTest::newRow("typed letter, warned about elsewhere") << u"1"_s << u"1a"_s << 2 << taken << u"1a"_s << 2;
    QTest::newRow("typed blank is kept") << u"4"_s << u"4 "_s << 2 << taken << u"4 "_s << 2;
    QTest::newRow("typed between two digits") << u"13"_s << u"123"_s << 2 << taken << u"123"_s << 2;
    // A fourth character is refused wherever it lands.
    QTest::newRow("fourth key") << u"123"_s << u"1234"_s << 4 << ignored << QString() << 0;
    QTest::newRow("fourth key before the others") << u"123"_s << u"4123"_s << 1 << ignored << QString() << 0;
    QTest::newRow("last digit deleted") << u"5"_s << QString() << 0 << taken << QString() << 0;
    // Only the resulting length counts: replacing three characters by one key leaves one.
    QTest::newRow("full box's text replaced by a key") << u"127"_s << u"4"_s << 1 << taken << u"4"_s << 1;
    // Several characters at once: pasted or dropped.
    QTest::newRow("blanks around trimmed") << QString() << u"  45"_s << 4 << taken << u"45"_s << 2;
    QTest::newRow("tab and newline around trimmed") << QString() << u"\t45\n"_s << 4 << taken << u"45"_s << 2;
    QTest::newRow("ideographic blanks trimmed") << QString() << u"\u30001\u3000"_s << 3 << taken << u"1"_s << 1;
    QTest::newRow("over a selected digit") << u"7"_s << u"12"_s << 2 << taken << u"12"_s << 2;
    QTest::newRow("over a full box") << u"127"_s << u" 45 "_s << 4 << taken << u"45"_s << 2;
    // Only the inserted part is cleaned: " 2 " put between 1 and 7 loses its blanks, giving "127"
    // with the cursor behind the 2.
    QTest::newRow("between two digits, trimmed to fit") << u"17"_s << u"1 2 7"_s << 4 << taken << u"127"_s << 2;
    QTest::newRow("beside a digit, trimmed to fit") << u"12"_s << u"12 3 "_s << 5 << taken << u"123"_s << 3;
    // Full-width digits stay as they came in; the parse rows above show that such text still reads
    // as a number.
    QTest::newRow("full-width digits") << QString() << u"１２"_s << 2 << taken << u"１２"_s << 2;
    QTest::newRow("only blanks") << u"7"_s << u"   "_s << 3 << ignored << QString() << 0;
    // A text too long after trimming gives TooLong and nothing is cut, so "1000" is refused whole
    // rather than kept as "100".
    QTest::newRow("four digits are not cut to three") << QString() << u"1000"_s << 4 << tooLong << QString() << 0;
    QTest::newRow("beside a digit, too long") << u"7"_s << u"7100"_s << 4 << tooLong << QString() << 0;
    // "34" put before "12" makes four characters, so the paste is refused.
    QTest::newRow("two digits beside two") << u"12"_s << u"3412"_s << 2 << tooLong << QString() << 0;
}

void TestNumberEntry::edit()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(NumberEdit::Outcome, outcome);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);

    // editNumber gets only the old text, the new text and the cursor behind the change.
    const NumberEdit edit = editNumber(before, after, cursor);
    QCOMPARE(edit.outcome, outcome);
    // Only a taken edit has its text and cursor checked.
    if (outcome != NumberEdit::Outcome::Taken)
        return;
    QCOMPARE(edit.text, text);
    QCOMPARE(edit.cursor, qsizetype(cursorAfter));
}

QTEST_GUILESS_MAIN(TestNumberEntry)
#include "tst_numberentry.moc"
