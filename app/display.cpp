// SPDX-License-Identifier: MIT

#include "display.h"

#include <QStringList>

#include <algorithm>

namespace {

// QT_QPA_PLATFORM lists the platforms to try in turn, each perhaps with
// options after a colon, e.g. "wayland;xcb" or "offscreen:fontengine=freetype".
bool needsADesktopDisplay(const QString &platforms)
{
    // An unset or empty QT_QPA_PLATFORM counts as needing a desktop display.
    if (platforms.isEmpty())
        return true;
    // A desktop is needed only if every platform listed is xcb or wayland-something: "wayland;xcb"
    // needs one, "xcb;offscreen" does not, since Qt can fall back to offscreen.
    const QStringList tried = platforms.split(u';', Qt::SkipEmptyParts);
    return std::all_of(tried.cbegin(), tried.cend(), [](const QString &platform) {
        const QString name = platform.section(u':', 0, 0).trimmed();
        return name == u"xcb" || name.startsWith(u"wayland");
    });
}

} // namespace

QString missingDisplay(const QProcessEnvironment &environment)
{
    const bool displaySet = !environment.value(QStringLiteral("DISPLAY")).isEmpty()
                            || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    // Either display variable being set is enough; whether it can actually be reached is left to
    // PlatformStart.
    if (displaySet || !needsADesktopDisplay(environment.value(QStringLiteral("QT_QPA_PLATFORM"))))
        return {};
    return QStringLiteral("no graphical display (DISPLAY and WAYLAND_DISPLAY are not set)");
}

QString unreachableDisplay(const QProcessEnvironment &environment)
{
    QStringList named;
    // With only DISPLAY=:0 set, this gives "cannot show a window on the graphical display
    // (DISPLAY=:0)".
    for (const QString &variable :
         {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("QT_QPA_PLATFORM")}) {
        if (!environment.value(variable).isEmpty())
            named.append(variable + u'=' + environment.value(variable));
    }
    if (named.isEmpty())
        named.append(QStringLiteral("no display named"));
    return QStringLiteral("cannot show a window on the graphical display (%1)").arg(named.join(QStringLiteral(", ")));
}

QString defaultPlatform(const QProcessEnvironment &environment)
{
#ifdef Q_OS_WIN
    // Only on Windows, and only when the user has not named a platform.
    if (environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return QStringLiteral("windows:fontengine=freetype");
#else
    Q_UNUSED(environment)
#endif
    return {};
}
