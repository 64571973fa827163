#include "pasteguard.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

PasteGuard::PasteGuard(QLineEdit *box)
    : QObject(box)
    , m_box(box)
{
    box->installEventFilter(this);
}

// Every way text is pasted or dropped into the box: the paste keys, the
// box's own menu, the middle button (X11's selection) and a drop from
// elsewhere.
bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && !m_box->isReadOnly() && takeOver(event))
        return true;
    return QObject::eventFilter(watched, event);
}

bool PasteGuard::takeOver(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: return takeKey(dynamic_cast<const QKeyEvent &>(*event));
    case QEvent::ContextMenu: offerMenu(dynamic_cast<const QContextMenuEvent &>(*event).globalPos()); return true;
    case QEvent::MouseButtonRelease: return takeMiddleButton(dynamic_cast<const QMouseEvent &>(*event));
    case QEvent::Drop: return takeDrop(dynamic_cast<QDropEvent &>(*event));
    default: return false;
    }
}

bool PasteGuard::takeKey(const QKeyEvent &key)
{
    if (!key.matches(QKeySequence::Paste))
        return false;
    paste(QGuiApplication::clipboard()->text());
    return true;
}

bool PasteGuard::takeMiddleButton(const QMouseEvent &click)
{
    if (click.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
    paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
    return true;
}

// Text dragged within the box moves; it never grows the box.
bool PasteGuard::takeDrop(QDropEvent &dropped)
{
    if (dropped.source() == m_box)
        return false;
    if (drop(dropped.mimeData(), dropped.position().toPoint()))
        dropped.acceptProposedAction();
    else
        dropped.ignore();
    return true;
}

void PasteGuard::paste(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    const qsizetype room = m_box->maxLength() - (m_box->text().size() - m_box->selectedText().size());
    if (trimmed.size() > room) {
        Q_EMIT refused();
        return;
    }
    m_box->insert(trimmed);
}

// A drop lands where it is let go, next to the text already there.
bool PasteGuard::drop(const QMimeData *data, const QPoint &at)
{
    if (!data || !data->hasText())
        return false;
    m_box->setCursorPosition(m_box->cursorPositionAt(at));
    const QString before = m_box->text();
    paste(data->text());
    return m_box->text() != before;
}

// The box's own menu, with its paste going through here.
void PasteGuard::offerMenu(const QPoint &globalPos)
{
    QMenu *menu = m_box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // The entry connected to the box's paste; Qt 6.4 connects it by name.
        if (disconnect(action, &QAction::triggered, m_box, &QLineEdit::paste)
            || disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { paste(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(globalPos);
}
