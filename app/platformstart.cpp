// SPDX-License-Identifier: MIT

#include "platformstart.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// A message handler is a plain function: what it needs lives here.
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;
QByteArray failureLine;
int failureStatus = 1;

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs(failureLine.constData(), stderr);
        // Nothing is open yet that needs closing; Qt's half-made platform
        // is better not torn down.
        std::_Exit(failureStatus);
    }
    heldMessages.append({type, QByteArray(context.category), text});
}

} // namespace

PlatformStart::PlatformStart(const QString &failure, int exitStatus)
{
    failureLine = QStringLiteral("speaker-address: %1\n").arg(failure).toLocal8Bit();
    failureStatus = exitStatus;
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

PlatformStart::~PlatformStart()
{
    started();
}

void PlatformStart::started()
{
    if (!std::exchange(m_watching, false))
        return;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
