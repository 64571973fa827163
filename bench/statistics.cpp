// SPDX-License-Identifier: MIT

#include "statistics.h"

#include <algorithm>
#include <cmath>

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    // Nearest rank: with 5 samples, p = 50 gives ceil(2.5) = 3, the third smallest. p = 100 gives
    // the largest, and p near 0 is clamped to rank 1, the smallest.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(samples.size())));
    const std::size_t index = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
    return samples[index];
}

double median(const std::vector<double> &samples)
{
    // With an even count this is the lower of the two middle samples: 4 samples give rank 2.
    return percentile(samples, 50);
}

QString againstTarget(double value, double ceiling, const QString &unit)
{
    return QStringLiteral("%1 %2   target <= %3 %2   %4")
        .arg(value, 8, 'f', 3)
        .arg(unit)
        .arg(ceiling)
        .arg(value <= ceiling ? QStringLiteral("PASS") : QStringLiteral("MISS"));
}
