#include "andline.h"

#include <QPainter>

AndLine::AndLine(const QLine &line, int width, const QColor &colour, QWidget *parent)
    : QWidget(parent)
    , m_width(width)
    , m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int half = width / 2;
    const QRect bounds = QRect(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
    setGeometry(bounds);
    m_line = line.translated(-bounds.topLeft());
}

void AndLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_line);
}
