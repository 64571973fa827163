#pragma once

#include "statusline.h"

class QAction;
class SentBatch;

// The numbers sent in this batch, in the fixed place the form gives them.
// What does not fit is clipped; the tooltip then shows every number, and the
// context menu copies them.
class SentListLabel : public StatusLine
{
    Q_OBJECT

public:
    explicit SentListLabel(QWidget *parent = nullptr);

    void showBatch(const SentBatch &batch);

Q_SIGNALS:
    // The installer asked to copy the numbers; the window fills the clipboard.
    void copyRequested();

private:
    bool textCutOff() const;

    QAction *m_copy;
};
