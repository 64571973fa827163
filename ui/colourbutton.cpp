// SPDX-License-Identifier: MIT

#include "colourbutton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

ColourButton::ColourButton(QWidget *parent)
    : QPushButton(parent)
{
}

void ColourButton::setFaceColour(const QColor &colour)
{
    // The same colour again causes no repaint.
    if (colour == m_face)
        return;
    m_face = colour;
    update();
}

void ColourButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool sunken = isDown() || isChecked();
    const QBrush face(m_face);
    // Draws a Windows-style bevel filled with the face colour, pressed in while the button is down
    // or checked.
    qDrawWinButton(&painter, rect(), palette(), sunken, &face);

    const int bevel = 2;
    const int shift = sunken ? 1 : 0;
    // The text sits inside the 2-pixel bevel and moves one pixel right and down when sunken, so it
    // looks pressed.
    const QRect label = rect().adjusted(bevel, bevel, -bevel, -bevel).translated(shift, shift);
    style()->drawItemText(&painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                          QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = label.adjusted(1, 1, -1, -1);
        // The focus rectangle lies one pixel inside the text area; the face colour is passed as
        // its background so the style draws it against that.
        focus.backgroundColor = m_face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
