// SPDX-License-Identifier: MIT

#include "warningqueue.h"

#include <algorithm>

namespace {

bool sameWarning(const Warning &a, const Warning &b)
{
    // Details are ignored: warnings differing only there count as one.
    return a.title == b.title && a.message == b.message;
}

} // namespace

WarningQueue::Arrival WarningQueue::arrive(const Warning &warning)
{
    // Checked first, so a warning matching the open box or any waiting one is never queued.
    if (known(warning))
        return Arrival::Drop;
    if (m_open) {
        m_waiting.append(warning);
        return Arrival::Wait;
    }
    m_open = warning;
    return Arrival::ShowNow;
}

std::optional<Warning> WarningQueue::dismissed()
{
    m_open.reset();
    // Oldest waiting first; with none waiting, no box stays open and the result is empty.
    if (!m_waiting.isEmpty())
        m_open = m_waiting.takeFirst();
    return m_open;
}

bool WarningQueue::known(const Warning &warning) const
{
    const auto same = [&warning](const Warning &other) { return sameWarning(warning, other); };
    return (m_open && same(*m_open)) || std::any_of(m_waiting.cbegin(), m_waiting.cend(), same);
}
