#include "texts.h"

#include <QFile>
#include <QRawFont>
#include <QRegularExpression>
#include <QResource>
#include <QTest>

// The fonts that travel with the program hold only the characters its texts
// use. A text edited later must not reach for a character they lack, or that
// character would be drawn in whatever font the system has.
class TestEmbeddedFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdEveryCharacterOfTheTexts_data();
    void holdEveryCharacterOfTheTexts();
};

namespace {

// A literal's text as the compiler reads it; a null string for an escape
// this reader does not know.
QString decoded(const QString &literal)
{
    QString text;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != u'\\') {
            text += literal[i];
            continue;
        }
        const QChar escape = i + 1 < literal.size() ? literal[++i] : QChar();
        if (escape == u'u') {
            bool ok = false;
            text += QChar(literal.mid(i + 1, 4).toUShort(&ok, 16));
            if (!ok)
                return {};
            i += 4;
        } else if (escape == u'"' || escape == u'\'' || escape == u'\\') {
            text += escape;
        } else {
            return {};
        }
    }
    return text;
}

// Every text in the texts' one home, read from its source, so that a text
// added there is checked without being listed here.
QStringList textsOfTheProgram()
{
    QFile header(QStringLiteral(TEXTS_HEADER));
    if (!header.open(QIODevice::ReadOnly))
        return {};
    const QString source = QString::fromUtf8(header.readAll());
    const QRegularExpression literal(QStringLiteral(R"re(QStringLiteral\(\s*"((?:[^"\\]|\\.)*)"\s*\))re"));
    QStringList texts;
    for (const QRegularExpressionMatch &match : literal.globalMatch(source))
        texts << decoded(match.captured(1));
    if (texts.size() != source.count(QStringLiteral("QStringLiteral(")))
        return {};
    return texts;
}

QString fullWidthDigits()
{
    QString digits;
    for (char16_t c = u'０'; c <= u'９'; ++c)
        digits += QChar(c);
    return digits;
}

QString printableAscii()
{
    QString ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        ascii += QChar(c);
    return ascii;
}

} // namespace

void TestEmbeddedFonts::holdEveryCharacterOfTheTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bitmapStrikes");
    QTest::newRow("Song, cut from AR PL UMing")
        << QStringLiteral(":/fonts/speaker-address-song.ttf") << QStringLiteral("Speaker Address Song") << true;
    QTest::newRow("Kai, cut from AR PL UKai")
        << QStringLiteral(":/fonts/speaker-address-kai.ttf") << QStringLiteral("Speaker Address Kai") << false;
}

void TestEmbeddedFonts::holdEveryCharacterOfTheTexts()
{
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(bool, bitmapStrikes);

    const QStringList texts = textsOfTheProgram();
    QVERIFY2(!texts.isEmpty(), "ui/texts.h is read, every text a plain literal");
    QVERIFY2(!texts.contains(QString()), "every escape in ui/texts.h is understood");
    // Read as the compiler reads them, escapes and all.
    for (const QString &text : {Texts::caption, Texts::instructions, Texts::resultInitial, Texts::notYetSent})
        QVERIFY2(texts.contains(text), qPrintable(text));

    const QRawFont font(QResource(file).uncompressedData(), 16);
    QVERIFY(font.isValid());
    // A name of its own, so that the system's file of the same face is never
    // taken for it.
    QCOMPARE(font.familyName(), family);
    // At the sizes the window uses, the Song face draws from its bitmaps.
    QCOMPARE(!font.fontTable("EBLC").isEmpty(), bitmapStrikes);

    // The texts, and what the number box may show: typed ASCII or the
    // full-width digits an input method commits.
    for (const QString &text : texts + QStringList{printableAscii(), fullWidthDigits()}) {
        for (const QChar c : text) {
            QVERIFY2(font.supportsCharacter(c), qPrintable(QStringLiteral("%1 lacks %2 (U+%3) of \"%4\"")
                                                               .arg(family, c)
                                                               .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                                               .arg(text)));
        }
    }
}

QTEST_MAIN(TestEmbeddedFonts)
#include "tst_embeddedfonts.moc"
