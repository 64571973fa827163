// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

class QWidget;

// Every text a window shows as it starts, with its font, colour, place and
// alignment, as JSON. The start-up yardstick draws these and nothing else.
QByteArray textLayoutOf(const QWidget &window);

// Fills the window with plain labels as the layout gives them; false when
// the layout cannot be read.
bool showTextLayout(const QByteArray &layout, QWidget &window);
