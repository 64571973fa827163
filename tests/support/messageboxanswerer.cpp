#include "messageboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>

namespace {

// Without the zero-width spaces that let a line break inside a path.
QString asRead(QString text)
{
    return text.remove(QChar(0x200B));
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void(QMessageBox *)> onShown)
    : m_onShown(std::move(onShown))
{
    qApp->installEventFilter(this);
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    qApp->removeEventFilter(this);
}

bool MessageBoxAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box && event->type() == QEvent::Show) {
        QStringList buttonTexts;
        for (const QAbstractButton *button : box->buttons())
            buttonTexts.append(button->text());
        boxes.append({box->windowTitle(), asRead(box->text()), asRead(box->informativeText()), box->icon(),
                      box->standardButtons(), buttonTexts});
        if (m_onShown)
            m_onShown(box);
        // Answered from the box's own event loop, once it runs.
        QTimer::singleShot(0, box, [box] {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
    }
    return QObject::eventFilter(watched, event);
}

void verifyWarning(const MessageBoxAnswerer::Box &box, const QString &title, const QString &text)
{
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}
