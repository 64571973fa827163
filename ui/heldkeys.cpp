// SPDX-License-Identifier: MIT

#include "heldkeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

class HeldEnterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast yields null for events that are not key events, so the checks below apply only
        // to key presses.
        const auto *key = dynamic_cast<const QKeyEvent *>(event);
        if (event->type() == QEvent::KeyPress && key && key->isAutoRepeat()
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ignoreHeldEnter(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets)
        widget->installEventFilter(new HeldEnterFilter(widget));
}
