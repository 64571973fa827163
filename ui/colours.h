#pragma once

#include <QColor>

// The colours the window changes as things happen; those that never change
// are in the form (mainwindow.ui).
namespace Colours {
inline const QColor background{0xC0, 0xC0, 0xFF};
inline const QColor normal{0x00, 0x00, 0xFF};
inline const QColor warning{0xFF, 0x00, 0x00};
inline const QColor portClosed{0xFF, 0xC0, 0xC0};
inline const QColor portOpen{0x80, 0xFF, 0x80};
} // namespace Colours
