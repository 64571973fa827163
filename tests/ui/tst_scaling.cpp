// SPDX-License-Identifier: MIT

#include "window.h"

#include <QFontMetrics>

// Run at several display scales (QT_SCALE_FACTOR): the window grows as a
// whole, and every text still fits where it fits at 100 %.
class TestScaling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowScalesAsAWhole();
    void textsFit_data();
    void textsFit();
};

namespace {

qreal expectedScale()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

} // namespace

void TestScaling::windowScalesAsAWhole()
{
    Window window;
    const qreal scale = expectedScale();
    QCOMPARE(window.mainWindow.devicePixelRatioF(), scale);

    const QPixmap grabbed = window.mainWindow.grab();
    QCOMPARE(grabbed.size(), (QSizeF(515, 393) * scale).toSize());

    // The face of a port button, sampled in its middle-left, is its colour
    // at every scale: the button grew with the window.
    const QImage shot = grabbed.toImage();
    const ColourButton *com1 = window.portButton(Port::Com1);
    const QPointF face = QPointF(com1->mapTo(&window.mainWindow, QPoint(5, com1->height() / 2))) * scale;
    QCOMPARE(QColor(shot.pixel(face.toPoint())).rgb(), ClosedPort::face);
    const QPointF beyond =
        QPointF(com1->mapTo(&window.mainWindow, QPoint(com1->width() + 3, com1->height() / 2))) * scale;
    QVERIFY(QColor(shot.pixel(beyond.toPoint())).rgb() != ClosedPort::face);
}

void TestScaling::textsFit_data()
{
    QTest::addColumn<Control>("control");
    QTest::newRow("status heading") << CONTROL(statusHeading);
    QTest::newRow("port status") << CONTROL(portStatus);
    QTest::newRow("result heading") << CONTROL(resultHeading);
    QTest::newRow("result text") << CONTROL(resultText);
    QTest::newRow("sent heading") << CONTROL(sentHeading);
    QTest::newRow("instructions heading") << CONTROL(instructionsHeading);
    QTest::newRow("instructions") << CONTROL(instructions);
    QTest::newRow("prompt") << CONTROL(numberPrompt);
    QTest::newRow("Recount") << CONTROL(recountButton);
    QTest::newRow("Confirm") << CONTROL(confirmButton);
    QTest::newRow("COM1") << CONTROL(com1Button);
    QTest::newRow("COM2") << CONTROL(com2Button);
}

void TestScaling::textsFit()
{
    QFETCH(Control, control);

    Window window;
    const QWidget *widget = window.control(control);
    const QString text = widget->property("text").toString();
    const QFontMetrics metrics(widget->font());

    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->wordWrap()) {
            // One line that may run under the number box, all but its colon
            // left of it.
            const int visible = window.numberBox()->geometry().left() - label->geometry().left();
            QVERIFY(metrics.horizontalAdvance(text.chopped(1)) <= visible);
            return;
        }
        const QRect needed = metrics.boundingRect(QRect(QPoint(), QSize(label->width(), 10000)),
                                                  int(label->alignment()) | Qt::TextWordWrap, text);
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                 qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
        return;
    }
    const int bevel = 2;
    QVERIFY(metrics.horizontalAdvance(text) <= widget->width() - 2 * bevel);
    QVERIFY(metrics.height() <= widget->height() - 2 * bevel);
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
