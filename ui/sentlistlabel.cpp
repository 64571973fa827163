#include "sentlistlabel.h"

#include "sentbatch.h"
#include "texts.h"

#include <QAction>

SentListLabel::SentListLabel(QWidget *parent)
    : StatusLine(parent)
    , m_copy(new QAction(Texts::copyNumbers, this))
{
    m_copy->setEnabled(false);
    addAction(m_copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_copy, &QAction::triggered, this, &SentListLabel::copyRequested);
}

void SentListLabel::showBatch(const SentBatch &batch)
{
    showText(batch.text());
    setToolTip(textCutOff() ? batch.rows() : QString());
    m_copy->setEnabled(batch.count() > 0);
}

// Whether the wrapped text runs past the bottom edge.
bool SentListLabel::textCutOff() const
{
    return heightForWidth(width()) > height();
}
