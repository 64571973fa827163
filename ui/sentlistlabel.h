// SPDX-License-Identifier: MIT

#pragma once

#include "statustext.h"

class Batch;

// The numbers sent in this batch, in the fixed place the form gives them.
// What does not fit is clipped; the tooltip then shows every number. It asks
// for its menu (customContextMenuRequested) with a right click, or from the
// keyboard (the list is the last Tab stop) with the menu key or Shift+F10;
// RecordActions offers it.
class SentListLabel : public StatusText
{
    Q_OBJECT

public:
    explicit SentListLabel(QWidget *parent = nullptr);

    void showBatch(const Batch &batch);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool textCutOff() const;
};
