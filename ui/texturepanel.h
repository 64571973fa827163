// SPDX-License-Identifier: MIT

#pragma once

#include <QFrame>

// A picture panel showing the background texture; its frame, if any, is
// drawn over it.
class TexturePanel : public QFrame
{
    Q_OBJECT

public:
    explicit TexturePanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
