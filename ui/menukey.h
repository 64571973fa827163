// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Shift+F10 on the widget opens its menu as the menu key does: the menu key
// comes as a context menu event of its own, Shift+F10 is the same key on
// desktops that do not make it one.
void openMenuOnShiftF10(QWidget *widget);
