#include "application.h"

#include "form1.h"
#include "portmap.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace {

PortMap portMapFromCommandLine(const QCoreApplication &app)
{
    const PortMap defaults = PortMap::systemDefault();
    const QString device = QStringLiteral("device");
    const QCommandLineOption com1(QStringLiteral("com1"),
                                  QStringLiteral("Device that stands for COM1 (default %1).").arg(defaults.com1), device);
    const QCommandLineOption com2(QStringLiteral("com2"),
                                  QStringLiteral("Device that stands for COM2 (default %1).").arg(defaults.com2), device);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets the address number of addressable loudspeakers over a serial line."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(com1);
    parser.addOption(com2);
    parser.process(app);

    PortMap ports = defaults;
    if (parser.isSet(com1))
        ports.com1 = parser.value(com1);
    if (parser.isSet(com2))
        ports.com2 = parser.value(com2);
    return ports;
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
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));

    Form1 form(portMapFromCommandLine(app));
    form.show();
    return QApplication::exec();
}
