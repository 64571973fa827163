// SPDX-License-Identifier: MIT

#pragma once

#include "dialoganswerer.h"

#include <QFont>
#include <QInputDialog>
#include <QList>
#include <QString>

// While it lives, every input dialog that opens is recorded and answered:
// with the text given, or cancelled when there is none.
class InputDialogAnswerer
{
public:
    explicit InputDialogAnswerer(const QString &answer = QString());

    struct Dialog {
        QString title;
        QString label;
        QString text; // as the dialog offered it
        int fieldWidth = 0;
        QFont fieldFont;
    };
    QList<Dialog> dialogs;

private:
    void record(const QInputDialog *dialog);

    DialogAnswerer<QInputDialog> m_answerer;
};
