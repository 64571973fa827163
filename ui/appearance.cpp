#include "appearance.h"

#include "formlayout.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>

void applyAppearance()
{
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));

    const QString lastResort = QStringLiteral("WenQuanYi Zen Hei");
    QFont::insertSubstitutions(Fonts::song, {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"), lastResort});
    QFont::insertSubstitutions(Fonts::xingkai,
                               {QStringLiteral("STXingkai"), QStringLiteral("AR PL UKai CN"), lastResort});
    QFont::insertSubstitutions(Fonts::lishu, {QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"), lastResort});
}
