// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The families of the fonts that travel with the program: subsets of AR PL
// UMing and AR PL UKai under names of their own, so that the system's copies
// of those large fonts are never opened for the window.
namespace ProgramFonts {
inline const QString song = QStringLiteral("Speaker Address Song");
inline const QString kai = QStringLiteral("Speaker Address Kai");
} // namespace ProgramFonts

// The fonts that travel with the program, put in for the window's Chinese
// font names on systems without them (where they are installed they are used
// as they are). The system's own Chinese fonts stay behind those for any
// character the program's fonts lack.
void useProgramFonts();

// What every window of the program shares, set once when it starts: the
// icon, and the program's fonts.
void applyAppearance();
