// SPDX-License-Identifier: MIT

#include "devicelink.h"
#include "linesettings.h"
#include "listener.h"
#include "quitonsignals.h"
#include "virtualbus.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

const char *const Description = R"(A virtual loudspeaker: a serial line at %1 baud 8N1 on a pseudo-terminal
that prints every address frame the program sends on it. Start the program
with COM1 on the device printed first:

  speaker-address --com1 DEVICE

Each frame is one line: its four bytes in hex, the address, and the
loudspeaker's eight lamps, lit (●) or dark (○). The lamps show the address
byte as it is sent, high bit first: the first lamp is the address flag and
always lit, the other seven are the address in binary, most significant bit
first. Address 12 (byte 8C) shows ●○○○●●○○.

Bytes that make no frame are reported as invalid: noise, a cut frame, or a
wrong check byte. Ctrl+C or SIGTERM ends the simulator.)";

QString linkFromCommandLine(const QCoreApplication &app)
{
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Also make a symbolic link to the device at <path>, removed on exit."),
                                  QStringLiteral("path"));
    QCommandLineParser parser;
    // %1 is filled in with the bus's baud rate.
    parser.setApplicationDescription(QString::fromUtf8(Description).arg(SpeakerBus.baudRate));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(link);
    // process() ends the program by itself for --help, --version or an unknown option.
    parser.process(app);
    // This is empty when --link is not given.
    return parser.value(link);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before the command line is processed.
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("speaker-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SPEAKER_SIM_VERSION));
    const QString linkPath = linkFromCommandLine(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Without this, Ctrl+C or SIGTERM would end the process without unwinding, and the link's
    // destructor would never remove the link.
    const QuitOnSignals quitOnSignals;
    if (!quitOnSignals.isListening()) {
        err << "speaker-sim: cannot listen for Ctrl+C and SIGTERM" << Qt::endl;
        return 1;
    }
    // The line is opened after the signal check, so a failure there returns before any device is
    // made.
    VirtualBus line;
    if (!line.isOpen()) {
        err << "speaker-sim: " << line.errorString() << Qt::endl;
        return 1;
    }
    // The link is declared after the line, so it is destroyed first: the link is removed before
    // the device goes away.
    DeviceLink link;
    if (!linkPath.isEmpty()) {
        const QString refused = link.create(linkPath, line.devicePath());
        if (!refused.isEmpty()) {
            err << "speaker-sim: " << refused << Qt::endl;
            return 1;
        }
    }

    // The printed path is what speaker-address takes for COM1.
    out << "Virtual loudspeaker ready: speaker-address --com1 " << line.devicePath() << Qt::endl;
    if (!linkPath.isEmpty())
        out << "Linked from " << linkPath << Qt::endl;

    // The listener is connected only after the ready message, so every report comes after it.
    Listener listener(out);
    QObject::connect(&line, &VirtualBus::received, &listener, &Listener::receive);
    // A failed line ends the event loop with status 1. exec() then returns, and the destructors
    // still run, removing the link.
    QObject::connect(&line, &VirtualBus::failed, &app, [&err](const QString &reason) {
        err << "speaker-sim: " << reason << Qt::endl;
        QCoreApplication::exit(1);
    });
    // The exit status comes from exec(): 0 after a signal-driven quit, or 1 from a line failure.
    return QCoreApplication::exec();
}
