// SPDX-License-Identifier: MIT

#pragma once

// The fonts that travel with the program, put in for the window's Chinese
// font names on systems without them (where they are installed they are used
// as they are). The system's own Chinese fonts stay behind those for any
// character the program's fonts lack.
void useProgramFonts();

// What every window of the program shares, set once when it starts: the
// icon, and the program's fonts.
void applyAppearance();
