/*
 * Paints one horizontal line across the widget, ANDed with the pixels beneath it, and lets mouse
 * events pass through to what lies below.
 */
#include "andline.h"

#include <QPainter>

AndLine::AndLine(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AndLine::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void AndLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // The pen is as thick as the widget is high, centred vertically and inset by half at each end.
    const int thickness = height();
    const int half = thickness / 2;
    painter.setPen(QPen(m_colour, thickness, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(half, half, width() - 1 - half, half);
}
