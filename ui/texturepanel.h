#pragma once

#include "formlayout.h"

#include <QFrame>

// A picture panel showing the background texture, optionally with a thin
// sunken border.
class TexturePanel : public QFrame
{
    Q_OBJECT

public:
    TexturePanel(Border border, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
