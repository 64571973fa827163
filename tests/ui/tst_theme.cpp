// SPDX-License-Identifier: MIT

#include "messageboxanswerer.h"
#include "window.h"

#include <QGlyphRun>
#include <QMenu>
#include <QRawFont>
#include <QTextLayout>
#include <QToolTip>

// What the desktop decides and what the window does: the window looks the
// same under a dark theme, while its dialogs, menus and tooltips are the
// desktop's and draw Chinese in a font of the system, not in the window's
// small built-in fonts.
class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void windowLooksTheSameUnderADarkTheme_data();
    void windowLooksTheSameUnderADarkTheme();
    void portCaptionsAreBlackOnADarkTheme_data();
    void portCaptionsAreBlackOnADarkTheme();
    void dialogsDrawChineseInASystemFont_data();
    void dialogsDrawChineseInASystemFont();
};

namespace {

// What a dark desktop theme hands the program.
QPalette darkPalette()
{
    QPalette dark(QColor(0x32, 0x32, 0x32));
    for (const QPalette::ColorRole text :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Light, QColor(0x4B, 0x4B, 0x4B));
    dark.setColor(QPalette::Dark, QColor(0x21, 0x21, 0x21));
    dark.setColor(QPalette::Shadow, QColor(0x19, 0x19, 0x19));
    return dark;
}

enum class Theme { Light, DarkColours, OtherFont, DarkColoursAndOtherFont };

void apply(Theme theme)
{
    if (theme == Theme::DarkColours || theme == Theme::DarkColoursAndOtherFont)
        QApplication::setPalette(darkPalette());
    if (theme == Theme::OtherFont || theme == Theme::DarkColoursAndOtherFont)
        QApplication::setFont(QFont(QStringLiteral("Sans"), 10));
}

// The window with 12 sent twice on COM1: every colour of the window is on
// show, the red repeat warning and the green open port among them.
QImage afterARepeat(Theme theme)
{
    apply(theme);
    Window window;
    MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);
    window.type(QStringLiteral("12"));
    window.confirm();
    window.confirm();
    return window.mainWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The fonts that draw a text, by family, and how many of its characters
// none of them has.
struct Drawn {
    QStringList families;
    int missing = 0;
};

Drawn drawnIn(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Drawn drawn;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        drawn.families << run.rawFont().familyName();
        const QList<quint32> glyphs = run.glyphIndexes();
        drawn.missing += int(std::count(glyphs.cbegin(), glyphs.cend(), 0U));
    }
    return drawn;
}

// Texts of the program and of Qt's Chinese translation, whose characters the
// built-in fonts mostly lack.
const QString chinese = QStringLiteral("串口已断开！请检查连接后重新打开串口。确定取消保存文件名");

} // namespace

Q_DECLARE_METATYPE(Theme)

void TestTheme::initTestCase()
{
    // A cursor that does not blink draws alike in every picture.
    QApplication::setCursorFlashTime(0);
}

void TestTheme::cleanup()
{
    QApplication::setPalette(QPalette());
    QApplication::setFont(QFont());
}

void TestTheme::windowLooksTheSameUnderADarkTheme_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::newRow("dark colours") << Theme::DarkColours;
    QTest::newRow("the theme's own default font") << Theme::OtherFont;
    QTest::newRow("both") << Theme::DarkColoursAndOtherFont;
}

void TestTheme::windowLooksTheSameUnderADarkTheme()
{
    QFETCH(Theme, theme);

    const QImage light = afterARepeat(Theme::Light);
    const QImage themed = afterARepeat(theme);
    QCOMPARE(themed.size(), light.size());
    QVERIFY(themed == light);
}

void TestTheme::portCaptionsAreBlackOnADarkTheme_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QColor>("face");
    QTest::newRow("打开COM1 on pink") << false << QColor(ClosedPort::face);
    QTest::newRow("关闭COM1 on green") << true << QColor(0x80, 0xFF, 0x80);
}

// Inside the bevel there is the face and the caption drawn in black on it:
// no pixel lighter than the face, and many dark ones (the glyphs' edges are
// blended with the face).
void TestTheme::portCaptionsAreBlackOnADarkTheme()
{
    QFETCH(bool, open);
    QFETCH(QColor, face);

    apply(Theme::DarkColours);
    Window window;
    if (open)
        window.clickPort(Port::Com1);
    const QImage button = window.portButton(Port::Com1)->grab().toImage().convertToFormat(QImage::Format_RGB32);

    int dark = 0;
    for (int y = 3; y < button.height() - 3; ++y) {
        for (int x = 3; x < button.width() - 3; ++x) {
            const QRgb pixel = button.pixel(x, y);
            QVERIFY2(qRed(pixel) <= face.red() && qGreen(pixel) <= face.green() && qBlue(pixel) <= face.blue(),
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(QColor(pixel).name()).arg(x).arg(y)));
            dark += qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 0x60;
        }
    }
    QVERIFY2(dark > 40, qPrintable(QString::number(dark)));
}

void TestTheme::dialogsDrawChineseInASystemFont_data()
{
    QTest::addColumn<QString>("shown");
    QTest::newRow("message box") << QStringLiteral("box");
    QTest::newRow("the sent list's menu") << QStringLiteral("menu");
    QTest::newRow("tooltip") << QStringLiteral("tooltip");
}

// The window's built-in fonts stand in for its own font names only; with a
// Chinese font on the system (the package depends on one) the rest draws in
// that.
void TestTheme::dialogsDrawChineseInASystemFont()
{
    QFETCH(QString, shown);

    Window window;
    QFont font;
    MessageBoxAnswerer answerer([&font](QMessageBox *box) {
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            font = label->font();
    });
    if (shown == u"box") {
        window.confirm();
        QCOMPARE(answerer.boxes.size(), 1);
    } else if (shown == u"menu") {
        font = window.controls.sentList->findChild<QMenu *>()->font();
    } else {
        QToolTip::showText(window.mainWindow.mapToGlobal(QPoint(10, 10)), chinese, &window.mainWindow);
        const QWidgetList tips = QApplication::topLevelWidgets();
        const auto tip = std::find_if(tips.cbegin(), tips.cend(),
                                      [](const QWidget *w) { return w->inherits("QTipLabel") && w->isVisible(); });
        QVERIFY(tip != tips.cend());
        font = (*tip)->font();
        QToolTip::hideText();
    }

    const Drawn drawn = drawnIn(chinese, font);
    QVERIFY(!drawn.families.isEmpty());
    for (const QString &family : drawn.families)
        QVERIFY2(!family.startsWith(QStringLiteral("Speaker Address")), qPrintable(drawn.families.join(u',')));
    QCOMPARE(drawn.missing, 0);
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
