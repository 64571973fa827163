// SPDX-License-Identifier: MIT

#include "portfailuredetails.h"

#include "portlabels.h"
#include "texts.h"

#include <QStringList>

namespace {

QString sentenceFor(PortFailure::Kind kind)
{
    switch (kind) {
    case PortFailure::Kind::Absent: return Texts::deviceAbsent;
    case PortFailure::Kind::NotSerial: return Texts::notSerialDevice;
    case PortFailure::Kind::Directory: return Texts::deviceIsFolder;
    case PortFailure::Kind::AccessDenied: return Texts::noPermission;
    case PortFailure::Kind::Busy: return Texts::heldByOther;
    case PortFailure::Kind::NameTooLong: return Texts::nameTooLong;
    case PortFailure::Kind::Other: break;
    }
    return {};
}

// The system's words alone say little to the installer, and Qt's words for
// a held device speak of permission, which sends the installer the wrong
// way: a Chinese sentence comes first, what the system said after it.
QString reasonFor(const PortFailure &failure)
{
    if (failure.kind == PortFailure::Kind::Busy && failure.holderPid > 0)
        return Texts::heldByProcess.arg(failure.holderPid);
    if (failure.kind == PortFailure::Kind::Busy && !failure.lockFile.isEmpty())
        return Texts::heldByLockFile.arg(failure.lockFile);
    const QString sentence = sentenceFor(failure.kind);
    if (sentence.isEmpty())
        return failure.reason;
    return failure.reason.isEmpty() ? sentence : Texts::withSystemWords.arg(sentence, failure.reason);
}

} // namespace

QString portFailureDetails(const PortFailure &failure, const QList<PresentPort> &present)
{
    QStringList lines{failure.device + QStringLiteral(": ") + reasonFor(failure)};
    if (failure.kind == PortFailure::Kind::AccessDenied)
        lines.append(Texts::joinDialout);

    if (present.isEmpty()) {
        lines.append(Texts::noPresentPorts);
    } else {
        lines.append(Texts::presentPorts);
        for (const PortMenuEntry &entry : portMenuEntries(present, QString()))
            lines.append(entry.label);
    }
    lines.append(Texts::howToChoose);
    return lines.join(u'\n');
}
