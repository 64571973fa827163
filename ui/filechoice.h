// SPDX-License-Identifier: MIT

#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

// A file to open or to save as, the one the installer chose; empty when the
// dialog was cancelled. Qt's own dialog rather than the desktop's: it speaks
// the program's language, which the desktop's may not.
QString chooseFile(QWidget *parent, const QString &title, const QString &suggested, const QString &filter,
                   QFileDialog::AcceptMode mode);
