#include "contextmenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

QStringList chooseFromContextMenu(QWidget *widget, const QString &entry)
{
    QStringList offered;
    // The menu runs its own event loop; it is answered from inside it.
    QTimer::singleShot(0, widget, [&offered, entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (!action->isVisible())
                continue;
            offered.append(action->text());
            if (action->text() == entry)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        if (menu->isVisible())
            menu->close();
    });
    const QPoint at = widget->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &rightClick);
    return offered;
}
