// SPDX-License-Identifier: MIT

#include "application.h"

#include "appearance.h"
#include "commandline.h"
#include "display.h"
#include "mainwindow.h"
#include "platformstart.h"
#include "portdirectory.h"
#include "qttranslation.h"
#include "recordfile.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTranslator>

#ifdef Q_OS_UNIX
#include "quitonsignals.h"
#endif

#include <cstdio>

namespace {

// Exit statuses other than success: 1 when no graphical display can be used, before or during the
// platform's start, and 2 for a refused command line; help and version return 0.
constexpr int NoDisplayExit = 1;
constexpr int BadCommandLineExit = 2;

// Turns argv into strings, program name first, from the local 8-bit encoding; the command line is
// read before any Qt application object exists to do this.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void printError(const QString &text)
{
    std::fprintf(stderr, "speaker-address: %s\n", qPrintable(text));
}

// Help and version are printed without a display, as a console program would.
int answerWithoutWindow(CommandLineOptions::Request request, int &argc, char **argv)
{
    // A QCoreApplication loads no graphical platform, so help and version work with no display at
    // all.
    const QCoreApplication console(argc, argv);
    const QString text =
        request == CommandLineOptions::Request::ShowHelp
            ? commandLineHelp()
            : QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
    std::fputs(qPrintable(text), stdout);
    return 0;
}

} // namespace

int runSpeakerAddress(int &argc, char **argv)
{
    // The choices of device are kept under this name: ~/.config/Tavro/ on
    // Linux, HKEY_CURRENT_USER\Software\Tavro on Windows.
    QCoreApplication::setOrganizationName(QStringLiteral("Tavro"));
    QCoreApplication::setApplicationName(QStringLiteral("speaker-address"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SPEAKER_ADDRESS_VERSION));

    // The names are set first so that the version text and QSettings use them; parsing comes
    // before any display is touched, so a bad line fails without one.
    const auto parsed = parseCommandLine(argumentsOf(argc, argv));
    if (const auto *error = std::get_if<CommandLineError>(&parsed)) {
        printError(error->text);
        return BadCommandLineExit;
    }
    const auto &options = std::get<CommandLineOptions>(parsed);
    if (options.request != CommandLineOptions::Request::Run)
        return answerWithoutWindow(options.request, argc, argv);

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Qt would abort with advice to reinstall the program.
    if (const QString missing = missingDisplay(QProcessEnvironment::systemEnvironment()); !missing.isEmpty()) {
        printError(missing);
        return NoDisplayExit;
    }
#endif

    // Qt reads QT_QPA_PLATFORM when QApplication is built, so the variable has to be set before
    // that line.
    if (const QString platform = defaultPlatform(QProcessEnvironment::systemEnvironment()); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toUtf8());
    // Made before QApplication so that a platform that fails to start exits with status 1 and the
    // display named, rather than aborting; started() right after hands back Qt's held messages.
    PlatformStart platformStart(unreachableDisplay(QProcessEnvironment::systemEnvironment()), NoDisplayExit);
    QApplication app(argc, argv);
    platformStart.started();
    QGuiApplication::setDesktopFileName(QStringLiteral("speaker-address"));
    // The translator is local to this function, so it lives as long as the event loop that uses
    // it; a failed load is only reported and the program goes on.
    QTranslator qtChinese;
    if (const std::optional<QString> notLoaded = loadQtChinese(qtChinese))
        printError(*notLoaded);
    else
        QCoreApplication::installTranslator(&qtChinese);
    applyAppearance();

#ifdef Q_OS_UNIX
    // Lives until exec returns, so a signal ends the loop and the window's clean-up runs.
    const QuitOnSignals quitOnSignals;
#endif
    // The devices from the command line go in with the stored choices; QSettings finds those under
    // the organization and application names set above.
    MainWindow window(PortDirectory(options.ports, std::make_unique<QSettings>()), RecordFile::standardPath());
    window.show();
    if (!options.plan.isEmpty()) {
        // Queued, so that a box about the plan shows over the window.
        QMetaObject::invokeMethod(
            &window, [&window, plan = options.plan] { window.openPlan(plan); }, Qt::QueuedConnection);
    }
    return QApplication::exec();
}
