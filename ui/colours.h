// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

// Every colour the window gives its own parts; all else it draws in
// windowPalette()'s.
namespace Colours {
inline const QColor background{0xC0, 0xC0, 0xFF};
inline const QColor heading{0xFF, 0x00, 0xFF};
inline const QColor instructionsHeading{0xC0, 0x00, 0xC0};
inline const QColor portStatus{0x00, 0x00, 0xC0};
inline const QColor sentNumbers{0xFF, 0x00, 0x00};
// The result text's as things happen; normal is the prompt's and the
// instructions' too.
inline const QColor normal{0x00, 0x00, 0xFF};
inline const QColor warning{0xFF, 0x00, 0x00};
inline const QColor portClosed{0xFF, 0xC0, 0xC0};
inline const QColor portOpen{0x80, 0xFF, 0x80};
} // namespace Colours
