// SPDX-License-Identifier: MIT

#include "portlabels.h"

#include "portresolution.h"
#include "texts.h"

#include <QStringList>

#include <algorithm>

namespace {

QString withDetails(const QString &device, const QStringList &details)
{
    QStringList known = details;
    // Unknown details are dropped, so no separators pile up: a description and a serial with no
    // manufacturer give "loc（desc，序列号 X）". With none known, the device stands alone.
    known.removeAll(QString());
    if (known.isEmpty())
        return device;
    return Texts::portDetail.arg(device, known.join(Texts::detailSeparator));
}

} // namespace

QString presentPortLabel(const PresentPort &port)
{
    // The serial is wrapped only when there is one, so an empty serial is dropped with the other
    // unknown details.
    const QString serial = port.serialNumber.isEmpty() ? QString() : Texts::serialNumber.arg(port.serialNumber);
    return withDetails(port.location, {port.description, port.manufacturer, serial});
}

QString portToolTip(Port port, const QString &device, const QList<PresentPort> &present)
{
    const PresentPort *found = findPresentPort(present, device);
    // The tooltip names only the description; a device not in the scan shows by its bare name.
    const QString shown = found ? withDetails(found->location, {found->description}) : device;
    return Texts::portToolTip.arg(portName(port), shown);
}

QList<PortMenuEntry> portMenuEntries(const QList<PresentPort> &present, const QString &current)
{
    QList<PresentPort> ports = present;
    // A sorted copy is made; the scan itself is left in its order.
    std::sort(ports.begin(), ports.end(),
              [](const PresentPort &a, const PresentPort &b) { return naturalLess(a.location, b.location); });
    QList<PortMenuEntry> entries;
    // A device that is set but not present is added once, labelled by its own name.
    if (!current.isEmpty() && !findPresentPort(present, current))
        entries.append({current, current, true});
    for (const PresentPort &port : ports)
        entries.append({presentPortLabel(port), port.device(), port.isNamedBy(current)});
    return entries;
}
