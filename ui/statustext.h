// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

// A line of the window that tells how things stand: the port, the result of
// the last action, the numbers sent. Assistive technology (a screen reader)
// knows it by what it is for together with what it says now, and Qt
// announces each new name.
class StatusText : public QLabel
{
    Q_OBJECT

public:
    explicit StatusText(QWidget *parent = nullptr);

    // "%1" in the pattern stands for the text shown.
    void setNamePattern(const QString &pattern);
    void showText(const QString &text);
    void showText(const QString &text, const QColor &colour);
    void setTextColour(const QColor &colour);

private:
    void nameAfter(const QString &text);

    QString m_namePattern;
};
