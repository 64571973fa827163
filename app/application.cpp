#include "application.h"

#include "appearance.h"
#include "form1.h"
#include "portdirectory.h"
#include "portmap.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

#ifdef Q_OS_UNIX
#include "quitonsignals.h"
#endif

#include <cstdio>
#include <cstdlib>

namespace {

PortMap portMapFromCommandLine(const QCoreApplication &app)
{
    const QString valueName = QStringLiteral("device");
    const QCommandLineOption com1(
        QStringLiteral("com1"),
        QStringLiteral("Device that stands for COM1 in this run, in place of the one chosen in the window or found."),
        valueName);
    const QCommandLineOption com2(
        QStringLiteral("com2"),
        QStringLiteral("Device that stands for COM2 in this run, in place of the one chosen in the window or found."),
        valueName);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets the address number of addressable loudspeakers over a serial line."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(com1);
    parser.addOption(com2);
    parser.process(app);

    const auto deviceFor = [&parser](const QCommandLineOption &option) {
        if (!parser.isSet(option))
            return QString();
        const QString device = parser.value(option).trimmed();
        if (device.isEmpty()) {
            std::fprintf(stderr, "speaker-address: --%s needs a device\n", qPrintable(option.names().constFirst()));
            std::exit(EXIT_FAILURE);
        }
        return device;
    };
    return {deviceFor(com1), deviceFor(com2)};
}

bool asksForHelpOrVersion(int argc, char **argv)
{
    const QList<QByteArray> answeredWithoutWindow = {"-h", "--help", "-?", "--help-all", "-v", "--version"};
    for (int i = 1; i < argc; ++i) {
        if (answeredWithoutWindow.contains(QByteArray(argv[i])))
            return true;
    }
    return false;
}

} // namespace

int runSpeakerAddress(int &argc, char **argv)
{
    // The choices of device are kept under this name: ~/.config/Tavro/ on
    // Linux, HKEY_CURRENT_USER\Software\Tavro on Windows.
    QCoreApplication::setOrganizationName(QStringLiteral("Tavro"));
    QCoreApplication::setApplicationName(QStringLiteral("speaker-address"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SPEAKER_ADDRESS_VERSION));

    // Help and version are printed without a display, as a console program would.
    if (asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication console(argc, argv);
        portMapFromCommandLine(console);
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("speaker-address"));
    applyAppearance();

#ifdef Q_OS_UNIX
    const QuitOnSignals quitOnSignals;
#endif
    Form1 form(PortDirectory(portMapFromCommandLine(app), std::make_unique<QSettings>()));
    form.show();
    return QApplication::exec();
}
