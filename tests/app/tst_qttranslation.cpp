// SPDX-License-Identifier: MIT

#include "messageboxanswerer.h"
#include "qttranslation.h"
#include "window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTranslator>

// Qt's own texts in Chinese whatever the desktop's language, from Qt's
// translations; without them the program runs on, in Qt's English.
class TestQtTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void qtSpeaksChinese_data();
    void qtSpeaksChinese();

private:
    // The file dialog keeps its state in the user's settings.
    QTemporaryDir m_home;
};

namespace {

QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    if (const auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        for (const QAbstractButton *button : buttons->buttons())
            texts.append(button->text());
    }
    return texts;
}

} // namespace

void TestQtTranslation::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

void TestQtTranslation::qtSpeaksChinese_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QStringList>("saveDialog");

    QTest::newRow("translation installed")
        << true << QStringLiteral("确定") << QStringList{QStringLiteral("保存(&S)"), QStringLiteral("取消")};
    QTest::newRow("translation missing") << false << QStringLiteral("OK")
                                         << QStringList{QStringLiteral("&Save"), QStringLiteral("Cancel")};
}

// The warning box of a Confirm on a closed port, and the save dialog of the
// export, in the real window.
void TestQtTranslation::qtSpeaksChinese()
{
    QFETCH(bool, installed);
    QFETCH(QString, ok);
    QFETCH(QStringList, saveDialog);

    const QTemporaryDir empty;
    const QString folder = installed ? qtTranslationsFolder() : empty.path();
    QTranslator translator;
    const std::optional<QString> notLoaded = loadQtChinese(translator, folder);
    QCOMPARE(notLoaded.has_value(), !installed);
    if (notLoaded) {
        QVERIFY2(notLoaded->contains(QDir::toNativeSeparators(folder))
                     && notLoaded->contains(QStringLiteral("qt6-translations-l10n")),
                 qPrintable(*notLoaded));
    }
    QCoreApplication::installTranslator(&translator);

    Window window;
    MessageBoxAnswerer answerer;
    window.confirm();
    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(answerer.boxes[0].buttonTexts, QStringList{ok});

    QFileDialog dialog(&window.mainWindow);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(buttonTexts(dialog), saveDialog);

    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
