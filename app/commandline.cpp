#include "commandline.h"

#include "portresolution.h"

#include <QCommandLineParser>

#include <utility>

namespace {

struct Parser {
    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Prints these options and exits.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the version and exits.")};
    const QCommandLineOption com1{QStringLiteral("com1"), deviceHelp(1), QStringLiteral("device")};
    const QCommandLineOption com2{QStringLiteral("com2"), deviceHelp(2), QStringLiteral("device")};

    Parser()
    {
        // "-platform" is then one unknown option, not eight unknown letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Sets the address number of addressable loudspeakers over a serial line."));
        parser.addOptions({help, version, com1, com2});
    }

    static QString deviceHelp(int port)
    {
        return QStringLiteral("Device that stands for COM%1 in this run, in place of the one chosen in the window "
                              "or found.")
            .arg(port);
    }
};

} // namespace

std::variant<CommandLineOptions, CommandLineError> parseCommandLine(const QStringList &arguments)
{
    Parser p;
    if (!p.parser.parse(arguments))
        return CommandLineError{p.parser.errorText()};

    CommandLineOptions options;
    if (p.parser.isSet(p.help)) {
        options.request = CommandLineOptions::Request::ShowHelp;
        return options;
    }
    if (p.parser.isSet(p.version)) {
        options.request = CommandLineOptions::Request::ShowVersion;
        return options;
    }
    if (!p.parser.positionalArguments().isEmpty())
        return CommandLineError{
            QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().constFirst())};

    for (const auto &[option, device] :
         {std::pair{&p.com1, &options.ports.com1}, std::pair{&p.com2, &options.ports.com2}}) {
        if (!p.parser.isSet(*option))
            continue;
        *device = p.parser.value(*option).trimmed();
        if (device->isEmpty())
            return CommandLineError{QStringLiteral("--%1 needs a device.").arg(option->names().constFirst())};
    }
    if (isSameDevice(options.ports.com1, options.ports.com2, {}))
        return CommandLineError{
            QStringLiteral("--com1 and --com2 name the same device: '%1'.").arg(options.ports.com2)};
    return options;
}

QString commandLineHelp()
{
    return Parser().parser.helpText();
}
