// SPDX-License-Identifier: MIT

#include "portresolution.h"

#include "systemdevice.h"

#include <algorithm>

namespace {

// Returns the USB adapters among the present ports, leaving out any that the claimed device text
// names, sorted naturally by device(), so the n-th adapter is the same whatever order the system
// lists them in.
QList<PresentPort> adaptersInOrder(const QList<PresentPort> &present, const QString &claimed)
{
    QList<PresentPort> adapters;
    for (const PresentPort &port : present) {
        // An empty claim leaves out nothing, because isSameDevice is false whenever either text is
        // empty.
        if (port.usb && !isSameDevice(port.device(), claimed, present))
            adapters.append(port);
    }
    std::sort(adapters.begin(), adapters.end(),
              [](const PresentPort &a, const PresentPort &b) { return naturalLess(a.device(), b.device()); });
    return adapters;
}

// The run of digits starting at i, as a number, and where it ends.
std::pair<qulonglong, qsizetype> numberAt(const QString &text, qsizetype i)
{
    qulonglong value = 0;
    // Example: numberAt("ttyUSB10", 6) reads "10" and returns {10, 8}, the index just past the
    // digits.
    for (; i < text.size() && text[i].isDigit(); ++i)
        value = value * 10 + static_cast<qulonglong>(text[i].digitValue());
    return {value, i};
}

} // namespace

QString resolveDevice(const PortRequest &request)
{
    // Neither the command line nor the remembered choice is checked against the present ports;
    // each is taken as it stands.
    if (!request.commandLine.isEmpty())
        return request.commandLine;
    if (!request.chosen.isEmpty())
        return request.chosen;

    const PresentPort *own = findPresentPort(request.present, request.platformName);
    // The platform's own COMn is taken only when the system lists it and the other button has not
    // already claimed it.
    if (own && !isSameDevice(request.platformName, request.otherButton, request.present))
        return request.platformName;

    // COM1 takes the first adapter and COM2 the second, unless the other
    // button is set to a device of its own: then the adapters left are all
    // this one's.
    const QList<PresentPort> adapters = adaptersInOrder(request.present, request.otherButton);
    // Example: COM2 with the other button unset takes index 1, the second adapter. If COM1 is set
    // to /dev/ttyUSB0, that adapter is dropped from the list, and COM2 takes index 0, the first
    // adapter left.
    const qsizetype index = request.otherButton.isEmpty() && request.port == Port::Com2 ? 1 : 0;
    if (index < adapters.size())
        return adapters[index].device();

    // With too few adapters, the platform's name is returned even though the system does not list
    // it.
    return request.platformName;
}

const PresentPort *findPresentPort(const QList<PresentPort> &present, const QString &device)
{
    const auto found = std::find_if(present.cbegin(), present.cend(),
                                    [&device](const PresentPort &port) { return port.isNamedBy(device); });
    // The pointer points into the list, so it is only good while that list is alive and unchanged.
    return found == present.cend() ? nullptr : &*found;
}

bool isSameDevice(const QString &a, const QString &b, const QList<PresentPort> &present)
{
    // An empty text never names a device, not even when compared with another empty text.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // realDevice makes a link and its target, or a bare name and its path, compare equal.
    if (a == b || realDevice(a) == realDevice(b))
        return true;
    // Only a's present port is looked up; b then matches it through any of that port's names.
    const PresentPort *port = findPresentPort(present, a);
    return port && port->isNamedBy(b);
}

bool naturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Runs of digits are compared as whole numbers, not one character at a time.
        if (a[i].isDigit() && b[j].isDigit()) {
            const auto [x, nextI] = numberAt(a, i);
            const auto [y, nextJ] = numberAt(b, j);
            // Example: "ttyUSB2" against "ttyUSB10" compares 2 with 10 after the common "ttyUSB",
            // so it returns true.
            if (x != y)
                return x < y;
            // Equal numbers written differently, such as "01" and "1", move on past their own
            // digits.
            i = nextI;
            j = nextJ;
            continue;
        }
        // Other characters compare by their UTF-16 value, with case counted.
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one text runs out, the one with less left comes first, so "tty" sorts before "ttyS0".
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // Texts that tie so far, such as "a01" and "a1", fall back to plain text order, so two
    // different texts are never equal in this order.
    return a < b;
}
