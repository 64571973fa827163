// SPDX-License-Identifier: MIT

#include "inputdialoganswerer.h"

#include <QLineEdit>

// Setting the text before accepting lets the code that opened the dialog read the given text; a
// null answer cancels instead.
InputDialogAnswerer::InputDialogAnswerer(const QString &answer)
    : m_answerer([this](QInputDialog *dialog) { record(dialog); },
                 answerWith<QInputDialog>(answer, [](QInputDialog *dialog, const QString &text) {
                     dialog->setTextValue(text);
                     dialog->accept();
                 }))
{
}

void InputDialogAnswerer::record(const QInputDialog *dialog)
{
    // Width and font come from the first line edit inside the dialog; without one they are 0 and a
    // default font.
    const QLineEdit *field = dialog->findChild<QLineEdit *>();
    dialogs.append({dialog->windowTitle(), dialog->labelText(), dialog->textValue(), field ? field->width() : 0,
                    field ? field->font() : QFont()});
}
