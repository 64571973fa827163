#include "texturepanel.h"

#include "texture.h"

#include <QPainter>

TexturePanel::TexturePanel(Border border, QWidget *parent)
    : QFrame(parent)
{
    if (border == Border::Sunken) {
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
