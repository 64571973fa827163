#include "portfailuredetails.h"

#include "texts.h"

QString portFailureDetails(const PortFailure &failure)
{
    QString details = failure.device + QStringLiteral(": ") + failure.reason;
    if (failure.accessDenied)
        details += u'\n' + Texts::joinDialout;
    return details;
}
