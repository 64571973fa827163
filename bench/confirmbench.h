// SPDX-License-Identifier: MIT

#pragma once

class QTextStream;

// Clicks Confirm in the real window `sends` times, COM1 open on a
// pseudo-terminal, and times each click until its frame is readable on the
// other side. Prints the figures; false when the sends could not be measured.
bool runConfirmBench(int sends, QTextStream &out);
