// SPDX-License-Identifier: MIT

#include "sentlistlabel.h"

#include "batch.h"
#include "menukey.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

SentListLabel::SentListLabel(QWidget *parent)
    : StatusText(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    openMenuOnShiftF10(this);
}

void SentListLabel::showBatch(const Batch &batch)
{
    showText(batch.text());
    setToolTip(textCutOff() ? batch.rows() : QString());
}

// The list draws like a label; only while it has the focus is it framed, so
// that the keyboard's place shows.
void SentListLabel::paintEvent(QPaintEvent *event)
{
    StatusText::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

// Whether the wrapped text runs past the bottom edge.
bool SentListLabel::textCutOff() const
{
    return heightForWidth(width()) > height();
}
