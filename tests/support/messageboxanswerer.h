// SPDX-License-Identifier: MIT

#pragma once

#include "dialoganswerer.h"

#include <QList>
#include <QMessageBox>

#include <functional>

// While it lives, every message box that opens is recorded and answered with
// OK, so that a handler waiting on a modal box runs on in a test. Its texts
// are recorded as they read, without the invisible chances to break a line.
class MessageBoxAnswerer
{
public:
    struct Box {
        QString title;
        QString text;
        QString informativeText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QStringList buttonTexts; // as the box shows them, in the language Qt speaks
    };

    // onShown runs while the box is up, to look at the window behind it.
    explicit MessageBoxAnswerer(std::function<void(QMessageBox *)> onShown = {});

    QList<Box> boxes;

private:
    void record(QMessageBox *box);

    std::function<void(QMessageBox *)> m_onShown;
    DialogAnswerer<QMessageBox> m_answerer;
};

// A warning box: exclamation icon, one OK button, this title and message.
void verifyWarning(const MessageBoxAnswerer::Box &box, const QString &title, const QString &text);
