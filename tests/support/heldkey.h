// SPDX-License-Identifier: MIT

#pragma once

#include <Qt>

// A key held down as the system hands it over: one press, then for each
// repeat a release and a press both marked as auto-repeated, then the
// release. Each goes to whichever widget has the focus at that moment, as
// the keyboard's do.
void holdKey(Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
