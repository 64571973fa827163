#pragma once

// What every window of the program shares, set once when it starts: the
// icon, and fonts for the window's Chinese font names on systems without
// them (where they are installed they are used as they are).
void applyAppearance();
