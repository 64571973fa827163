#include "sentlistlabel.h"

#include "menukey.h"
#include "sentbatch.h"
#include "texts.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionFocusRect>

SentListLabel::SentListLabel(QWidget *parent)
    : StatusLine(parent)
    , m_menu(new QMenu(this))
    , m_entries(fillMenu())
{
    m_entries.copy->setEnabled(false);
    m_entries.restore->setVisible(false);

    openMenuOnShiftF10(this);
}

void SentListLabel::showBatch(const SentBatch &batch)
{
    showText(batch.text());
    setToolTip(textCutOff() ? batch.rows() : QString());
    m_entries.copy->setEnabled(batch.count() > 0);
}

void SentListLabel::offerRestore(bool offered)
{
    m_entries.restore->setVisible(offered);
}

void SentListLabel::contextMenuEvent(QContextMenuEvent *event)
{
    Q_EMIT menuRequested();
    m_menu->exec(event->globalPos());
}

// The list draws like a label; only while it has the focus is it framed, so
// that the keyboard's place shows.
void SentListLabel::paintEvent(QPaintEvent *event)
{
    StatusLine::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

SentListLabel::Entries SentListLabel::fillMenu()
{
    QAction *copy = addEntry(Texts::copyNumbers, &SentListLabel::copyRequested);
    addEntry(Texts::exportRecord, &SentListLabel::exportRequested);
    QAction *restore = addEntry(Texts::restoreBatch, &SentListLabel::restoreRequested);
    addEntry(Texts::openRecordFolder, &SentListLabel::openFolderRequested);
    return {copy, restore};
}

QAction *SentListLabel::addEntry(const QString &text, void (SentListLabel::*chosen)())
{
    QAction *action = m_menu->addAction(text);
    connect(action, &QAction::triggered, this, chosen);
    return action;
}

// Whether the wrapped text runs past the bottom edge.
bool SentListLabel::textCutOff() const
{
    return heightForWidth(width()) > height();
}
