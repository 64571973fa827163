// SPDX-License-Identifier: MIT

#include "contextmenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

namespace {

// The visible entries' texts, a submenu's entries after its own as
// "submenu>entry"; the action of the entry whose text begins with each part
// of the path in turn.
QAction *walk(const QMenu &menu, const QStringList &path, const QString &above, QStringList &offered)
{
    QAction *chosen = nullptr;
    for (QAction *action : menu.actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        // Every visible entry is listed, on the path or not, so a failing test can show the whole
        // menu.
        offered.append(above + action->text());
        const bool onPath = !path.isEmpty() && !chosen && action->text().startsWith(path.constFirst());
        // A submenu is walked even off the path, with an empty path, only so that its entries are
        // listed; on the path it gets the rest of the path.
        QAction *const found = action->menu() ? walk(*action->menu(), onPath ? path.mid(1) : QStringList(),
                                                     above + action->text() + u'>', offered)
                                              : action;
        // An entry counts only as the path's last part if it is a plain action, or as an earlier
        // part if it is a submenu; a prefix match of the wrong kind leaves chosen null, so a later
        // entry can still match.
        if (onPath && (path.size() == 1) != bool(action->menu()))
            chosen = found;
    }
    return chosen;
}

} // namespace

QStringList chooseFromContextMenu(QWidget *widget, const QString &entry)
{
    // The right click lands on the widget's centre, with the global position worked out from that
    // point, as a real click would carry both.
    const QPoint at = widget->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &rightClick);
    // Only a menu that is still the active popup once the event has been handled is walked; with
    // none, the empty list tells the test that nothing was offered.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    QStringList offered;
    // An empty entry gives an empty path, so nothing is chosen and only the offered entries are
    // gathered; "a>b" becomes the parts "a" and "b".
    const QStringList path = entry.isEmpty() ? QStringList() : entry.split(u'>');
    QAction *chosen = walk(*menu, path, {}, offered);
    // A top-level entry is clicked where it sits in the open menu; one inside a submenu, which is
    // not open, is triggered instead.
    if (chosen && path.size() == 1)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    else if (chosen)
        chosen->trigger();
    // When nothing was chosen or the choice left the menu up, it is closed so that no popup
    // lingers into the next step.
    if (menu->isVisible())
        menu->close();
    return offered;
}
