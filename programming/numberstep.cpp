// SPDX-License-Identifier: MIT

#include "numberstep.h"

#include "numberentry.h"

#include <algorithm>

std::optional<quint8> steppedNumber(QStringView text, Step step, std::optional<quint8> lastSent)
{
    const std::optional<quint8> current = sendableAddress(text);
    if (!current) {
        if (step == Step::Down)
            return std::nullopt;
        // With no valid address, up gives lastSent plus one, held at 127; no last number gives 0 +
        // 1 = 1.
        return static_cast<quint8>(std::min(lastSent.value_or(0) + 1, LastAddress));
    }
    const int next = std::clamp(*current + (step == Step::Up ? 1 : -1), FirstAddress, LastAddress);
    // At 1 going down or at 127 going up, the clamp leaves the number as it was, and nothing is
    // returned.
    if (next == *current)
        return std::nullopt;
    return static_cast<quint8>(next);
}
