#include "application.h"

#include "appearance.h"
#include "form1.h"
#include "portmap.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

namespace {

PortMap portMapFromCommandLine(const QCoreApplication &app)
{
    const PortMap defaults = PortMap::systemDefault();
    const QString valueName = QStringLiteral("device");
    const QCommandLineOption com1(QStringLiteral("com1"),
                                  QStringLiteral("Device that stands for COM1 (default %1).").arg(defaults.com1),
                                  valueName);
    const QCommandLineOption com2(QStringLiteral("com2"),
                                  QStringLiteral("Device that stands for COM2 (default %1).").arg(defaults.com2),
                                  valueName);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets the address number of addressable loudspeakers over a serial line."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(com1);
    parser.addOption(com2);
    parser.process(app);

    const auto deviceFor = [&parser](const QCommandLineOption &option, const QString &fallback) {
        if (!parser.isSet(option))
            return fallback;
        const QString device = parser.value(option).trimmed();
        if (device.isEmpty()) {
            std::fprintf(stderr, "speaker-address: --%s needs a device\n", qPrintable(option.names().constFirst()));
            std::exit(EXIT_FAILURE);
        }
        return device;
    };
    return {deviceFor(com1, defaults.com1), deviceFor(com2, defaults.com2)};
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

    Form1 form(portMapFromCommandLine(app));
    form.show();
    return QApplication::exec();
}
