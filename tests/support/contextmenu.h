#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Opens the widget's menu as a right click does and chooses the entry, if
// the menu offers it, as a mouse click on it would; otherwise closes the
// menu. Returns the entries offered.
QStringList chooseFromContextMenu(QWidget *widget, const QString &entry);
