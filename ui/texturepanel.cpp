#include "texturepanel.h"

#include "texture.h"

#include <QPainter>

TexturePanel::TexturePanel(bool sunken, QWidget *parent)
    : QFrame(parent)
{
    if (sunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
}

void TexturePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTexture(painter, *this);
    drawFrame(&painter);
}
