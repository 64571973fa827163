// SPDX-License-Identifier: MIT

#pragma once

class QTextStream;

// Starts the real program and a bare Qt Widgets window in turn, `runs` times
// each, and compares the time until each window shows and the memory it holds
// then. Prints the figures; false when a probe did not report.
bool runStartupBench(int runs, QTextStream &out);
