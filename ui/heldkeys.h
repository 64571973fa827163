// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>

class QWidget;

// A key held down comes again and again, as auto-repeated presses, many a
// second. Return and Enter count once per keystroke on these
// widgets, so that a button held down is pressed once and Enter held in the
// number box sends one frame. Other keys repeat as ever (the arrows that step
// the number), and Space already presses a button once however long it is
// held.
void ignoreHeldEnter(std::initializer_list<QWidget *> widgets);
