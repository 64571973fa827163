// SPDX-License-Identifier: MIT

#include "greenrule.h"

#include <QPainter>

GreenRule::GreenRule(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events fall through to whatever lies beneath, so the rule never takes a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GreenRule::setColour(const QColor &colour)
{
    m_colour = colour;
    // Schedules a repaint so the new colour shows.
    update();
}

void GreenRule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    const int thickness = height();
    const int half = thickness / 2;
    painter.setPen(QPen(m_colour, thickness, Qt::SolidLine, Qt::FlatCap));
    // With a height of 4, half is 2: the pen's centre runs along y = 2, so its 4-pixel width fills
    // the whole height.
    painter.drawLine(half, half, width() - 1 - half, half);
}
