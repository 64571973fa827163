#include "texture.h"

#include "formlayout.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

const QPixmap &texture()
{
    static const QPixmap pixmap(QStringLiteral(":/images/texture.jpg"));
    return pixmap;
}

} // namespace

void paintTexture(QPainter &painter, const QWidget &widget)
{
    painter.fillRect(widget.rect(), Colours::background);
    painter.drawPixmap(0, 0, texture());
}
