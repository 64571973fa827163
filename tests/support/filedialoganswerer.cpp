#include "filedialoganswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QTimer>

FileDialogAnswerer::FileDialogAnswerer(const QString &answer)
    : m_answer(answer)
{
    qApp->installEventFilter(this);
}

FileDialogAnswerer::~FileDialogAnswerer()
{
    qApp->removeEventFilter(this);
}

bool FileDialogAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    auto *dialog = qobject_cast<QFileDialog *>(watched);
    if (dialog && event->type() == QEvent::Show) {
        QStringList buttonTexts;
        if (const auto *buttons = dialog->findChild<QDialogButtonBox *>()) {
            for (const QAbstractButton *button : buttons->buttons())
                buttonTexts.append(button->text());
        }
        dialogs.append({dialog->windowTitle(), dialog->selectedFiles().value(0), buttonTexts});
        // Answered from the dialog's own event loop, once it runs.
        QTimer::singleShot(0, dialog, [dialog, answer = m_answer] {
            if (answer.isNull()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(answer);
            // As its Save button would; QFileDialog keeps accept() to itself.
            static_cast<QDialog *>(dialog)->accept();
        });
    }
    return QObject::eventFilter(watched, event);
}
