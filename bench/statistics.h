// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <vector>

// Nearest-rank percentile (0 < p <= 100) of a set of samples; 0 when empty.
double percentile(std::vector<double> samples, double p);
double median(const std::vector<double> &samples);

// One figure against its ceiling, as "0.041 ms   target <= 0.5 ms   PASS".
QString againstTarget(double value, double ceiling, const QString &unit);
