// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>

// The box the number is typed into. Text dropped on it from elsewhere is
// copied, never moved: the box may refuse it whole, and the program it was
// dragged from must then still have it. A file dropped on it is the window's,
// which opens it as a plan.
class NumberBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberBox(QWidget *parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
