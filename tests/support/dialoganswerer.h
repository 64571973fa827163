// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// While it lives, every dialog of class D that opens is handed to look while
// it is up, then to answer from the dialog's own event loop once that runs:
// code that waits on a modal dialog goes on in a test.
template<typename D>
class DialogAnswerer : public QObject
{
public:
    using Handler = std::function<void(D *)>;

    DialogAnswerer(Handler look, Handler answer)
        : m_look(std::move(look))
        , m_answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }
    ~DialogAnswerer() override { qApp->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(DialogAnswerer)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<D *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            m_look(dialog);
            QTimer::singleShot(0, dialog, [dialog, answer = m_answer] { answer(dialog); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Handler m_look;
    Handler m_answer;
};

// An answer that hands the dialog the text to take and accept, or cancels it
// where there is no text.
template<typename D>
std::function<void(D *)> answerWith(const QString &text, std::function<void(D *, const QString &)> take)
{
    return [text, take = std::move(take)](D *dialog) {
        if (text.isNull())
            dialog->reject();
        else
            take(dialog, text);
    };
}
