#pragma once

// Maps the window's Chinese font names to fonts a Debian desktop has, for
// systems without them; where they are installed they are used as they are.
void substituteMissingFonts();
