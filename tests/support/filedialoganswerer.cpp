// SPDX-License-Identifier: MIT

#include "filedialoganswerer.h"

#include <QAbstractButton>
#include <QDialogButtonBox>

// The recording runs on Show, before the answer; a null answer (the default) cancels every dialog,
// while an empty but non-null string is selected as a file.
FileDialogAnswerer::FileDialogAnswerer(const QString &answer)
    : m_answerer([this](QFileDialog *dialog) { record(dialog); },
                 answerWith<QFileDialog>(answer, [](QFileDialog *dialog, const QString &file) {
                     dialog->selectFile(file);
                     // As its Save button would; QFileDialog keeps accept() to itself.
                     static_cast<QDialog *>(dialog)->accept();
                 }))
{
}

void FileDialogAnswerer::record(const QFileDialog *dialog)
{
    QStringList buttonTexts;
    if (const auto *buttons = dialog->findChild<QDialogButtonBox *>()) {
        for (const QAbstractButton *button : buttons->buttons())
            buttonTexts.append(button->text());
    }
    // A dialog with no suggested file records an empty string, and one with no button box an empty
    // list of texts.
    dialogs.append({dialog->windowTitle(), dialog->selectedFiles().value(0), buttonTexts});
}
