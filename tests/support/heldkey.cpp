// SPDX-License-Identifier: MIT

#include "heldkey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace {

// Only these keys carry text; any other key is sent with none.
QString textOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: return {};
    }
}

void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeated)
{
    QWidget *focus = QApplication::focusWidget();
    // On failure QVERIFY records it and returns, so no event is sent without a focus widget, and
    // holdKey's loop stops on the recorded failure.
    QVERIFY(focus);
    QKeyEvent event(type, key, modifiers, textOf(key), repeated);
    QApplication::sendEvent(focus, &event);
}

} // namespace

void holdKey(Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers)
{
    // With two repeats this sends six events: press, then release and press twice marked as
    // repeats, then a plain release.
    send(QEvent::KeyPress, key, modifiers, false);
    for (int i = 0; i < repeats && !QTest::currentTestFailed(); ++i) {
        send(QEvent::KeyRelease, key, modifiers, true);
        send(QEvent::KeyPress, key, modifiers, true);
    }
    send(QEvent::KeyRelease, key, modifiers, false);
}
