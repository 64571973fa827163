// SPDX-License-Identifier: MIT

#include "messageboxanswerer.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Without the zero-width spaces that let a line break inside a path.
QString asRead(QString text)
{
    // The text is taken by value, so the box's own text is left as it is.
    return text.remove(QChar(0x200B));
}

void pressOk(QMessageBox *box)
{
    // A box with no OK button is rejected instead, so the code waiting on it still goes on.
    if (QAbstractButton *ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(std::function<void(QMessageBox *)> onShown)
    : m_onShown(std::move(onShown))
    , m_answerer([this](QMessageBox *box) { record(box); }, pressOk)
{
}

void MessageBoxAnswerer::record(QMessageBox *box)
{
    QStringList buttonTexts;
    for (const QAbstractButton *button : box->buttons())
        buttonTexts.append(button->text());
    boxes.append({box->windowTitle(), asRead(box->text()), asRead(box->informativeText()), box->icon(),
                  box->standardButtons(), buttonTexts});
    // This runs at Show, before the OK is pressed, so onShown sees the box and the window behind
    // it while the box is up.
    if (m_onShown)
        m_onShown(box);
}

void verifyWarning(const MessageBoxAnswerer::Box &box, const QString &title, const QString &text)
{
    // Each QCOMPARE returns from this function at the first mismatch; the buttons must be OK
    // alone, and the informative text is not checked.
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}
