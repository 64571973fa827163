#include "sentlistlabel.h"

#include "batch.h"
#include "menukey.h"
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
    offerRestore({});

    openMenuOnShiftF10(this);
}

void SentListLabel::showBatch(const Batch &batch)
{
    showText(batch.text());
    setToolTip(textCutOff() ? batch.rows() : QString());
    m_entries.copy->setEnabled(batch.count() > 0);
}

void SentListLabel::offerRestore(const QStringList &batches)
{
    m_entries.restore->setVisible(batches.size() == 1);
    m_entries.restore->setText(Texts::restoreNamedBatch.arg(batches.value(0)));
    m_entries.restoreMenu->menuAction()->setVisible(batches.size() > 1);
    m_entries.restoreMenu->clear();
    for (int batch = 0; batch < batches.size(); ++batch) {
        connect(m_entries.restoreMenu->addAction(batches[batch]), &QAction::triggered, this,
                [this, batch] { Q_EMIT restoreRequested(batch); });
    }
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
    QAction *restore = m_menu->addAction(QString());
    connect(restore, &QAction::triggered, this, [this] { Q_EMIT restoreRequested(0); });
    QMenu *restoreMenu = m_menu->addMenu(Texts::restoreBatch);
    addEntry(Texts::openRecordFolder, &SentListLabel::openFolderRequested);
    return {copy, restore, restoreMenu};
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
