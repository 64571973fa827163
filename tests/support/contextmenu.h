// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Opens the widget's menu as a right click does and chooses the entry, if
// the menu offers it, as a mouse click on it would; otherwise closes the
// menu. The entry is the beginning of its text, or of a submenu's and then
// of the entry's in it, as "submenu>entry". Returns the entries offered, each
// of a submenu after it as "submenu>entry".
QStringList chooseFromContextMenu(QWidget *widget, const QString &entry);
