// SPDX-License-Identifier: MIT

#pragma once

#include "dialoganswerer.h"

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

// While it lives, every file dialog that opens (Qt's own, not the desktop's)
// is recorded and answered: with the file given, or cancelled when there is
// none.
class FileDialogAnswerer
{
public:
    explicit FileDialogAnswerer(const QString &answer = QString());

    struct Dialog {
        QString title;
        QString offered; // the file it suggested
        QStringList buttonTexts;
    };
    QList<Dialog> dialogs;

private:
    void record(const QFileDialog *dialog);

    DialogAnswerer<QFileDialog> m_answerer;
};
