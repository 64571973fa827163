// SPDX-License-Identifier: MIT

#include "numberbox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

NumberBox::NumberBox(QWidget *parent)
    : QLineEdit(parent)
{
}

void NumberBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void NumberBox::dropEvent(QDropEvent *event)
{
    QLineEdit::dropEvent(event);
    // A move within the box is the box's own business.
    if (event->isAccepted() && event->source() != this)
        event->setDropAction(Qt::CopyAction);
}
