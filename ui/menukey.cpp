// SPDX-License-Identifier: MIT

#include "menukey.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QShortcut>
#include <QWidget>

void openMenuOnShiftF10(QWidget *widget)
{
    auto *shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), widget);
    // Only while the widget has focus, so each widget given this shortcut opens its own menu.
    shiftF10->setContext(Qt::WidgetShortcut);
    QObject::connect(shiftF10, &QShortcut::activated, widget, [widget] {
        const QPoint at = widget->rect().center();
        // Marked as a keyboard event at the widget's centre, just as the menu key's own event
        // would be.
        QContextMenuEvent key(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
        QCoreApplication::sendEvent(widget, &key);
    });
}
