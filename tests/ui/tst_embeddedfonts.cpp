// SPDX-License-Identifier: MIT

#include "texts.h"
#include "window.h"

#include <QApplication>
#include <QFile>
#include <QRawFont>
#include <QResource>
#include <QTest>
#include <QXmlStreamReader>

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

// Every text of the window as Qt's lupdate found it in the code's texts and
// the form, so that a text added to either is checked without being listed
// here.
QStringList textsOfTheWindow()
{
    QFile found(QStringLiteral(WINDOW_TEXTS));
    if (!found.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader reader(&found);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"source")
            texts << reader.readElementText();
    }
    return reader.hasError() ? QStringList() : texts;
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

    const QStringList texts = textsOfTheWindow();
    QVERIFY2(!texts.isEmpty(), "lupdate's list of the window's texts is read");
    // Read as the window shows them, escapes and all.
    const Window window;
    for (const QString &text : {window.mainWindow.windowTitle(), window.controls.instructions->text(),
                                Texts::resultInitial, Texts::notYetSent, Texts::portNotOpen})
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
