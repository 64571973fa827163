// SPDX-License-Identifier: MIT

#pragma once

class QTextStream;

// The record of a year of sends (`lines` lines) behind the real window: times
// opening the sent list's menu, bringing the last batch back, and exporting
// the record, with the export's memory above idle and how long the window's
// events waited meanwhile. Prints the figures against their targets; false
// when they could not be measured.
bool runRecordBench(int lines, QTextStream &out);
