#include "portfailuredetails.h"

#include "portlabels.h"
#include "texts.h"

#include <QStringList>

namespace {

// Qt's own words for a held device speak of permission, which sends the
// installer the wrong way.
QString reasonFor(const PortFailure &failure)
{
    if (failure.kind != PortFailure::Kind::Busy)
        return failure.reason;
    if (failure.holderPid > 0)
        return Texts::heldByProcess.arg(failure.holderPid);
    return Texts::heldByOther;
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
