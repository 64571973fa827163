#include "texture.h"

#include "formlayout.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

namespace {

// Every panel lays the texture from its own corner and none is larger than the
// window, so only the window's area of the image is ever seen: decoding just
// that part costs half the start-up time and memory of the whole image. The
// cache, unlike a static, lets go of the pixmap before the application ends.
QPixmap texture()
{
    const QString key = QStringLiteral("speaker-address/texture");
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(QStringLiteral(":/images/texture.jpg"));
    reader.setClipRect(QRect(0, 0, FormLayout::ClientWidth, FormLayout::ClientHeight));
    pixmap = QPixmap::fromImageReader(&reader);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

void paintTexture(QPainter &painter, const QWidget &widget)
{
    painter.fillRect(widget.rect(), Colours::background);
    painter.drawPixmap(0, 0, texture());
}
