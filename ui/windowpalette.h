// SPDX-License-Identifier: MIT

#pragma once

#include <QPalette>

// The window's colours whatever the desktop's theme: those of a light
// desktop, as the window was designed. It fixes its own faces and
// backgrounds (the texture, the pink and green port buttons) and many of its
// text colours, so everything drawn beside them is fixed too: a dark theme's
// white captions would be lost on the pink. Dialogs and menus, windows of
// their own, keep the desktop's colours.
QPalette windowPalette();
