#include "inputdialoganswerer.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>

InputDialogAnswerer::InputDialogAnswerer(const QString &answer)
    : m_answer(answer)
{
    qApp->installEventFilter(this);
}

InputDialogAnswerer::~InputDialogAnswerer()
{
    qApp->removeEventFilter(this);
}

bool InputDialogAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    auto *dialog = qobject_cast<QInputDialog *>(watched);
    if (dialog && event->type() == QEvent::Show) {
        const QLineEdit *field = dialog->findChild<QLineEdit *>();

        dialogs.append({dialog->windowTitle(), dialog->labelText(), dialog->textValue(), field ? field->width() : 0,
                        field ? field->font() : QFont()});
        // Answered from the dialog's own event loop, once it runs.
        QTimer::singleShot(0, dialog, [dialog, answer = m_answer] {
            if (answer.isNull()) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(answer);
            dialog->accept();
        });
    }
    return QObject::eventFilter(watched, event);
}
