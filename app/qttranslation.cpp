// SPDX-License-Identifier: MIT

#include "qttranslation.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QString qtTranslationsFolder()
{
    const QString builtIn = QStringLiteral(":/qt-translations");
    // Translations built into the program take priority over Qt's installed folder.
    return QDir(builtIn).exists() ? builtIn : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

std::optional<QString> loadQtChinese(QTranslator &translator, const QString &folder)
{
    const QString name = QStringLiteral("qtbase_zh_CN");
    // Success returns nothing; on failure the message names the file and the folder with native
    // separators.
    if (translator.load(name, folder))
        return std::nullopt;
    return QStringLiteral("Qt's Chinese texts (%1.qm) are not in %2; Qt's own buttons and dialogs stay in English "
                          "(Debian: install qt6-translations-l10n)")
        .arg(name, QDir::toNativeSeparators(folder));
}
