#include "texture.h"

#include "formlayout.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// Every panel lays the texture from its own corner and none is larger than the
// window, so only the window's area of the image is ever seen: decoding just
// that part costs half the start-up time and memory of the whole image.
const QPixmap &texture()
{
    static const QPixmap pixmap = [] {
        QImageReader reader(QStringLiteral(":/images/texture.jpg"));
        reader.setClipRect(QRect(0, 0, FormLayout::ClientWidth, FormLayout::ClientHeight));
        return QPixmap::fromImageReader(&reader);
    }();
    return pixmap;
}

} // namespace

void paintTexture(QPainter &painter, const QWidget &widget)
{
    painter.fillRect(widget.rect(), Colours::background);
    painter.drawPixmap(0, 0, texture());
}
