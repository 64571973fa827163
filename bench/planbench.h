// SPDX-License-Identifier: MIT

#pragma once

class QTextStream;

// A building's plan of 2,000 loudspeakers behind the window, with a record of
// `lines` sends before it: how long the plan takes to open, to come back at
// a start in the middle of its job, and to take each send.
bool runPlanBench(int lines, QTextStream &out);
