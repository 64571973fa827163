// SPDX-License-Identifier: MIT

#include "numberstepper.h"

#include "batch.h"
#include "numberstep.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The arrows of the main block and of the keypad, alone.
std::optional<Step> stepOf(const QKeyEvent &key)
{
    // Any modifier other than the keypad flag, such as Shift with an arrow, leaves the key to the
    // box, which then extends its selection.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Up: return Step::Up;
    case Qt::Key_Down: return Step::Down;
    default: return std::nullopt;
    }
}

} // namespace

NumberStepper::NumberStepper(QLineEdit *box, const Batch *batch)
    : QObject(box)
    , m_box(box)
    , m_batch(batch)
{
    box->installEventFilter(this);
}

bool NumberStepper::eventFilter(QObject *watched, QEvent *event)
{
    const auto *key = dynamic_cast<const QKeyEvent *>(event);
    // Other events, and keys this filter does not step, go on to the box unchanged.
    if (watched != m_box || event->type() != QEvent::KeyPress || !key)
        return QObject::eventFilter(watched, event);
    const std::optional<Step> step = stepOf(*key);
    if (!step)
        return QObject::eventFilter(watched, event);

    const QList<quint8> sent = m_batch->numbers();
    // The batch's last sent number is the base steppedNumber gets when the box gives none; an
    // empty batch gives no base.
    const std::optional<quint8> last = sent.isEmpty() ? std::nullopt : std::optional<quint8>(sent.constLast());
    if (const std::optional<quint8> number = steppedNumber(m_box->text(), *step, last))
        m_box->setText(QString::number(*number));
    // Selected even when no step was possible, so the next digit typed replaces the text.
    m_box->selectAll();
    // Consumed, so the box's own cursor movement never sees the arrow.
    return true;
}
