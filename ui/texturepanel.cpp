// SPDX-License-Identifier: MIT

#include "texturepanel.h"

#include "texture.h"

#include <QPainter>

TexturePanel::TexturePanel(QWidget *parent)
    : QFrame(parent)
{
}

void TexturePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTexture(painter, *this);
    // The frame is drawn last so that it lies over the texture, not under it.
    drawFrame(&painter);
}
