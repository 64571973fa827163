// SPDX-License-Identifier: MIT

#include "appearance.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QResource>
#include <QStringList>

namespace {

// The fonts the form names, as the window was designed in them.
const QString song = QStringLiteral("宋体");
const QString xingkai = QStringLiteral("华文行楷");
const QString lishu = QStringLiteral("隶书");

bool registerEmbeddedFonts()
{
    for (const QString &file :
         {QStringLiteral(":/fonts/speaker-address-song.ttf"), QStringLiteral(":/fonts/speaker-address-kai.ttf")}) {
        // Stored uncompressed, the data is the program file's own, not a copy.
        QFontDatabase::addApplicationFontFromData(QResource(file).uncompressedData());
    }
    return true;
}

} // namespace

void applyAppearance()
{
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));
    useProgramFonts();
}

void useProgramFonts()
{
    static const bool registered = registerEmbeddedFonts();
    Q_UNUSED(registered)

    const QString lastResort = QStringLiteral("WenQuanYi Zen Hei");
    QFont::insertSubstitutions(
        song, {ProgramFonts::song, QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"), lastResort});
    QFont::insertSubstitutions(
        xingkai, {ProgramFonts::kai, QStringLiteral("STXingkai"), QStringLiteral("AR PL UKai CN"), lastResort});
    QFont::insertSubstitutions(
        lishu, {ProgramFonts::kai, QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"), lastResort});
}
