// SPDX-License-Identifier: MIT

#include "filechoice.h"

QString chooseFile(QWidget *parent, const QString &title, const QString &suggested, const QString &filter,
                   QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // When saving, .csv is added to a name typed without a suffix; when opening, only one file
    // that already exists can be chosen.
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}
