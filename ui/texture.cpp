// SPDX-License-Identifier: MIT

#include "texture.h"

#include "colours.h"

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
QPixmap texture(const QSize &window)
{
    const QString key = QStringLiteral("speaker-address/texture/%1x%2").arg(window.width()).arg(window.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(QStringLiteral(":/images/texture.jpg"));
    reader.setClipRect(QRect(QPoint(), window));
    pixmap = QPixmap::fromImageReader(&reader);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

void paintTexture(QPainter &painter, const QWidget &widget)
{
    painter.fillRect(widget.rect(), Colours::background);
    painter.drawPixmap(0, 0, texture(widget.window()->size()));
}
