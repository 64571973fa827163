// SPDX-License-Identifier: MIT

#include "messageboxanswerer.h"
#include "window.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QSignalSpy>
#include <QTextLayout>

// Checks the main window as first shown: its size, focus, texts, tab order, key presses, fonts and
// drawing.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsFixedWithFocusOnCom1();
    void startupTexts_data();
    void startupTexts();
    void keyboardWalksTheControlsInOrder();
    void returnOrEnterPressesTheFocusedButton_data();
    void returnOrEnterPressesTheFocusedButton();
    void namedFontsDrawInTheProgramsOwnFonts_data();
    void namedFontsDrawInTheProgramsOwnFonts();
    void drawsTextureBordersFacesAndGreenRule();
};

void TestMainWindow::startsFixedWithFocusOnCom1()
{
    Window window;
    // Equal minimum and maximum sizes make the window fixed at 515 by 393.
    QCOMPARE(window.mainWindow.minimumSize(), QSize(515, 393));
    QCOMPARE(window.mainWindow.maximumSize(), QSize(515, 393));
    QVERIFY(!(window.mainWindow.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.mainWindow.windowIcon().isNull());
    QCOMPARE(QApplication::focusWidget(), window.portButton(Port::Com1));
    // Nothing has been sent when the window opens.
    QCOMPARE(window.mainWindow.sentBatch().count(), qsizetype(0));
}

// Every text the window shows before the first click, by control and
// property; no control stands for the window itself.
void TestMainWindow::startupTexts_data()
{
    // A default-constructed `Control` is false; `startupTexts` then reads the property from the
    // main window itself.
    QTest::addColumn<Control>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");

    const QByteArray text = "text";
    // U+3000 ideographic spaces, in runs of 2, 10, 10, 2 and 4, separate the instruction
    // paragraphs; the comparison counts them exactly.
    const QString ideographicSpace(1, QChar(0x3000));
    const QString instructions =
        ideographicSpace.repeated(2)
        + QStringLiteral("将要设置的音箱的通信端口与控制主机的通信输出口相连（A接A，B接B）。")
        + ideographicSpace.repeated(10) + QStringLiteral("开启音箱，使其处于遥控关机状态(即音箱只亮红灯)。")
        + ideographicSpace.repeated(10) + QStringLiteral("在软件中选好与主机相连的串行口（COM1或COM2），并打开串口。")
        + ideographicSpace.repeated(2)
        + QStringLiteral(
            "输入号码，单击确定。则发送号码数据。由于本软件是单向通信，所以请注意观看音箱，或出现号码指示（音箱的"
            "指示号显示号码的二进制数，即有绿灯点亮），表示此次数据设置成功。关闭音箱电源，拔出通信线，准备下一个音箱的设置。")
        + ideographicSpace.repeated(4) + QStringLiteral("每个音箱号码可以重新设置。");

    QTest::newRow("window caption") << Control() << QByteArray("windowTitle")
                                    << QStringLiteral("Tavro音箱号码设置程序");
    // Comparing the caption with both a literal and `SPEAKER_CAPTION` keeps the two in agreement.
    QTest::newRow("window caption, as the menu entry has it")
        << Control() << QByteArray("windowTitle") << QString::fromUtf8(SPEAKER_CAPTION);
    QTest::newRow("status heading") << CONTROL(statusHeading) << text << QStringLiteral("状态提示:");
    // Both this row and the COM rows compare against `ClosedPort` strings, so the window must
    // start with both ports closed.
    QTest::newRow("port status") << CONTROL(portStatus) << text << ClosedPort::status();
    QTest::newRow("result heading") << CONTROL(resultHeading) << text << QStringLiteral("操作结果:");
    // At start-up the text has four leading spaces and double quotes. After typing,
    // `tst_numberbox` expects two spaces and single quotes instead.
    QTest::newRow("result, in double quotes")
        << CONTROL(resultText) << text
        << QStringLiteral("    新的数据还没有发送,此音箱的号码还没有重新设置,请按\"确认设置\"按钮来设置此音箱的号码.");
    QTest::newRow("sent heading") << CONTROL(sentHeading) << text << QStringLiteral("已设置的号码:");
    QTest::newRow("sent list empty") << CONTROL(sentList) << text << QString();
    QTest::newRow("prompt") << CONTROL(numberPrompt) << text << QStringLiteral("请输入号码（1－126）：");
    QTest::newRow("number box empty") << CONTROL(numberBox) << text << QString();
    // The tooltip states the range and that ↑ adds 1 and ↓ subtracts 1.
    QTest::newRow("number box tooltip, with its keys")
        << CONTROL(numberBox) << QByteArray("toolTip") << QStringLiteral("1-126，按↑键加1，按↓键减1");
    QTest::newRow("Recount") << CONTROL(recountButton) << text << QStringLiteral("重 新 计 数");
    QTest::newRow("Confirm") << CONTROL(confirmButton) << text << QStringLiteral("确 认 设 置");
    QTest::newRow("COM1") << CONTROL(com1Button) << text << ClosedPort::buttonText(Port::Com1);
    QTest::newRow("COM2") << CONTROL(com2Button) << text << ClosedPort::buttonText(Port::Com2);
    QTest::newRow("instructions heading") << CONTROL(instructionsHeading) << text << QStringLiteral("* 操作说明 *");
    QTest::newRow("instructions") << CONTROL(instructions) << text << instructions;
}

void TestMainWindow::startupTexts()
{
    QFETCH(Control, control);
    QFETCH(QByteArray, property);
    QFETCH(QString, text);

    Window window;
    // The property is read by name. `isValid` fails on a property the object lacks, instead of
    // comparing an empty string.
    const QObject *object = control ? window.control(control) : &window.mainWindow;
    const QVariant shown = object->property(property.constData());
    QVERIFY(shown.isValid());
    QCOMPARE(shown.toString(), text);
}

// The sent list, reached last, keeps the order of the controls before it.
void TestMainWindow::keyboardWalksTheControlsInOrder()
{
    Window window;
    const Controls &controls = window.controls;
    // Focus starts on COM1, as `startsFixedWithFocusOnCom1` shows. Each Tab must reach the next
    // widget, and the last Tab wraps back to COM1, closing the cycle.
    const QList<QWidget *> order = {controls.com2Button,    controls.numberBox, controls.confirmButton,
                                    controls.recountButton, controls.sentList,  controls.com1Button};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestMainWindow::returnOrEnterPressesTheFocusedButton_data()
{
    QTest::addColumn<Control>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // Each of the four buttons is tried with Return and with keypad Enter (`Key_Enter` with
    // `KeypadModifier`), giving eight rows.
    const std::pair<const char *, Control> buttons[] = {{"COM1", CONTROL(com1Button)},
                                                        {"COM2", CONTROL(com2Button)},
                                                        {"Confirm", CONTROL(confirmButton)},
                                                        {"Recount", CONTROL(recountButton)}};
    for (const auto &[name, button] : buttons) {
        QTest::addRow("%s, Return", name) << button << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s, keypad Enter", name) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

// Pressed once, as Space would; Confirm on a closed port warns, and is
// answered.
void TestMainWindow::returnOrEnterPressesTheFocusedButton()
{
    QFETCH(Control, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    Window window;
    // Created before the key press, so the warning that Confirm raises on a closed port is
    // answered and the press returns.
    MessageBoxAnswerer answerer;
    auto *pushButton = qobject_cast<QPushButton *>(window.control(button));
    pushButton->setFocus();
    QSignalSpy clicked(pushButton, &QAbstractButton::clicked);
    QTest::keyClick(pushButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one click: a key that clicked twice, or not at all, fails here.
    QCOMPARE(clicked.count(), 1);
}

void TestMainWindow::namedFontsDrawInTheProgramsOwnFonts_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("drawnIn");
    QTest::addColumn<bool>("systemFontsBehind");
    // The names the widgets ask for, which are not installed. Xingkai and Lishu both resolve to
    // the embedded Kai font, and Song to the embedded Song.
    const QString song = QStringLiteral("宋体");
    const QString xingkai = QStringLiteral("华文行楷");
    const QString lishu = QStringLiteral("隶书");
    const QString embeddedSong = QStringLiteral("Speaker Address Song");
    const QString embeddedKai = QStringLiteral("Speaker Address Kai");
    QTest::newRow("status heading") << CONTROL(statusHeading) << song << embeddedSong << false;
    QTest::newRow("port status text") << CONTROL(portStatus) << song << embeddedSong << false;
    QTest::newRow("result heading") << CONTROL(resultHeading) << song << embeddedSong << false;
    QTest::newRow("result text") << CONTROL(resultText) << song << embeddedSong << false;
    QTest::newRow("sent heading") << CONTROL(sentHeading) << song << embeddedSong << false;
    QTest::newRow("prompt") << CONTROL(numberPrompt) << xingkai << embeddedKai << false;
    // Only the number box, which shows typed text, keeps system fallback fonts.
    QTest::newRow("number box") << CONTROL(numberBox) << song << embeddedSong << true;
    QTest::newRow("Recount, bold") << CONTROL(recountButton) << song << embeddedSong << false;
    QTest::newRow("Confirm, bold") << CONTROL(confirmButton) << song << embeddedSong << false;
    QTest::newRow("COM1 button") << CONTROL(com1Button) << song << embeddedSong << false;
    QTest::newRow("COM2 button") << CONTROL(com2Button) << song << embeddedSong << false;
    QTest::newRow("instructions heading") << CONTROL(instructionsHeading) << lishu << embeddedKai << false;
    QTest::newRow("instructions") << CONTROL(instructions) << song << embeddedSong << false;
}

namespace {

// The fonts of the glyph runs that draw a text wrapped at a width, named as
// the font cache keys them: in lower case.
QStringList drawingFamilies(const QString &text, const QFont &font, int width)
{
    // Lays the text out in lines of the widget's width, as the widget would wrap it. Every glyph
    // run of every line reports the family of the raw font that actually draws it.
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families << run.rawFont().familyName().toLower();
    return families;
}

} // namespace

// Each Chinese font name, not installed here, resolves to the font the
// program brings for it, and every glyph of the control's text comes from
// that font, none from a system fallback. Only the number box, which shows
// what is typed, has the system's fonts behind it for a character the
// program's fonts lack; labels and buttons show nothing but the program's
// texts and spare the start-up the lookup of fallback fonts.
void TestMainWindow::namedFontsDrawInTheProgramsOwnFonts()
{
    QFETCH(Control, control);
    QFETCH(QString, named);
    QFETCH(QString, drawnIn);
    QFETCH(bool, systemFontsBehind);

    Window window;
    const QWidget *widget = window.control(control);
    // `font().family()` is the name asked for; `QFontInfo` gives the family it resolved to.
    QCOMPARE(widget->font().family(), named);
    QCOMPARE(QFontInfo(widget->font()).family(), drawnIn);

    const QString text = widget->property("text").toString();
    // Any run drawn in a fallback font shows up here as a different family and fails.
    for (const QString &family : drawingFamilies(text, widget->font(), widget->width()))
        QVERIFY2(family == drawnIn.toLower(),
                 qPrintable(QStringLiteral("part of \"%1\" drawn in %2").arg(text, family)));

    // Not in the program's texts, and so not in its fonts; in any system font.
    const QString foreign = QStringLiteral("é");
    const QStringList foreignFamilies = drawingFamilies(foreign, widget->font(), widget->width());
    // A lone "é" makes a single glyph run, so there is exactly one family.
    QCOMPARE(foreignFamilies.size(), 1);
    // The family differs from the embedded one only where system fonts stand behind, for example
    // in the number box row.
    QCOMPARE(foreignFamilies.constFirst() != drawnIn.toLower(), systemFontsBehind);
}

// One look at the drawn window: the texture shows through, the inner panels
// have sunken borders, the port buttons are flat pink, and the line is the
// texture ANDed with green.
void TestMainWindow::drawsTextureBordersFacesAndGreenRule()
{
    Window window;
    // Renders the window without showing it. Converting to RGB32 makes the pixels compare directly
    // with the texture's.
    const QImage shot = window.mainWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(515, 393));
    const QImage texture = QImage(QStringLiteral(":/images/texture.jpg")).convertToFormat(QImage::Format_RGB32);
    // At 640 by 836 the texture is larger than the 515 by 393 window, so drawn unscaled it covers
    // every panel.
    QCOMPARE(texture.size(), QSize(640, 836));

    const QWidget *instructions = window.controls.instructionsPanel;
    const QPoint inside = instructions->mapTo(&window.mainWindow, instructions->contentsRect().topLeft());
    int matching = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 20; ++x) {
            const QPoint at = inside + QPoint(x, y);
            // The texture is anchored at the panel's outer top-left, not at its contents, so a
            // pixel is compared with the texture at its offset from the panel's origin.
            matching += shot.pixel(at) == texture.pixel(at - instructions->mapTo(&window.mainWindow, QPoint()));
        }
    }
    // More than 700 of the 20 × 40 = 800 sampled pixels must match, leaving room for any pixels
    // drawn over.
    QVERIFY2(matching > 700, "the texture is drawn unscaled from the panel's corner");

    const QColor dark = instructions->palette().color(QPalette::Dark);
    const QColor light = instructions->palette().color(QPalette::Light);
    const QRect outer(instructions->mapTo(&window.mainWindow, QPoint()), instructions->size());
    // A sunken frame is dark on its left and top edges and light on its right and bottom, each
    // sampled at the middle of the edge.
    QCOMPARE(shot.pixel(outer.left(), outer.center().y()), dark.rgb());
    QCOMPARE(shot.pixel(outer.center().x(), outer.top()), dark.rgb());
    QCOMPARE(shot.pixel(outer.right(), outer.center().y()), light.rgb());
    QCOMPARE(shot.pixel(outer.center().x(), outer.bottom()), light.rgb());

    for (const Port port : BothPorts) {
        const ColourButton *button = window.portButton(port);
        // Four pixels in from the left at half height lies on the button face rather than its
        // edge.
        const QPoint face = button->mapTo(&window.mainWindow, QPoint(4, button->height() / 2));
        QCOMPARE(shot.pixel(face), ClosedPort::face);
    }

    const QWidget *entry = window.controls.entryPanel;
    const QPoint panelOrigin = entry->mapTo(&window.mainWindow, QPoint());
    // The rule lies 40 pixels below the top of the entry panel's contents.
    const QPoint lineStart = entry->mapTo(&window.mainWindow, entry->contentsRect().topLeft() + QPoint(0, 40));
    for (int x = 0; x < 296; x += 5) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint at = lineStart + QPoint(x, dy);
            const QRgb under = texture.pixel(at - panelOrigin);
            // Sampled every 5 pixels along 296 pixels and three rows deep. Each pixel keeps only
            // the texture's green: a texture pixel (200, 150, 100) must draw as (0, 150, 0).
            QCOMPARE(shot.pixel(at), qRgb(0, qGreen(under), 0));
        }
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
