#include "fonts.h"

#include "formlayout.h"

#include <QFont>
#include <QStringList>

void substituteMissingFonts()
{
    const QString lastResort = QStringLiteral("WenQuanYi Zen Hei");
    QFont::insertSubstitutions(Fonts::song, {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"), lastResort});
    QFont::insertSubstitutions(Fonts::xingkai, {QStringLiteral("STXingkai"), QStringLiteral("AR PL UKai CN"), lastResort});
    QFont::insertSubstitutions(Fonts::lishu, {QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"), lastResort});
}
