// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <optional>

class QTranslator;

// Where Qt's translations are: those built into the program (the Windows
// build carries them, as Windows keeps no folder of them), else Qt's own
// folder of them.
QString qtTranslationsFolder();

// Qt's own texts in Simplified Chinese whatever the desktop's language, as
// the window speaks it: the buttons of message boxes (确定), the file dialog,
// the standard context menus. Loads them from Qt's translations into the
// translator, which the caller installs; why they could not be loaded, or
// nothing.
std::optional<QString> loadQtChinese(QTranslator &translator, const QString &folder = qtTranslationsFolder());
