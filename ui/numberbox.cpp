// SPDX-License-Identifier: MIT

#include "numberbox.h"

#include <QDropEvent>

NumberBox::NumberBox(QWidget *parent)
    : QLineEdit(parent)
{
}

void NumberBox::dropEvent(QDropEvent *event)
{
    QLineEdit::dropEvent(event);
    // A move within the box is the box's own business.
    if (event->isAccepted() && event->source() != this)
        event->setDropAction(Qt::CopyAction);
}
