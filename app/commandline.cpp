// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "portresolution.h"

#include <QCommandLineParser>

#include <utility>

namespace {

// Holds the parser with its option objects, so parsing and the help text share one definition;
// isSet has to be asked with these same objects.
struct Parser {
    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Prints these options and exits.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the version and exits.")};
    // The option's name is the port's name in lower case, so Port::Com1 gives --com1 as the header
    // lists it.
    const QCommandLineOption com1 = deviceOption(Port::Com1);
    const QCommandLineOption com2 = deviceOption(Port::Com2);
    const QCommandLineOption plan{QStringLiteral("plan"),
                                  QStringLiteral("A job's plan (a CSV file, as a spreadsheet saves it) to open."),
                                  QStringLiteral("file")};

    Parser()
    {
        // "-platform" is then one unknown option, not eight unknown letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Sets the address number of addressable loudspeakers over a serial line."));
        parser.addOptions({help, version, com1, com2, plan});
    }

    // --com1 DEVICE, --com2 DEVICE.
    static QCommandLineOption deviceOption(Port port)
    {
        return {portName(port).toLower(),
                QStringLiteral("Device that stands for %1 in this run, in place of the one chosen in the window "
                               "or found.")
                    .arg(portName(port)),
                QStringLiteral("device")};
    }
};

} // namespace

std::variant<CommandLineOptions, CommandLineError> parseCommandLine(const QStringList &arguments)
{
    Parser p;
    // parse() rather than process(), so an unknown option becomes a CommandLineError instead of
    // ending the program.
    if (!p.parser.parse(arguments))
        return CommandLineError{p.parser.errorText()};

    CommandLineOptions options;
    // Help is checked before version and before every check below, so "--help --com1 x stray"
    // still just prints help.
    if (p.parser.isSet(p.help)) {
        options.request = CommandLineOptions::Request::ShowHelp;
        return options;
    }
    if (p.parser.isSet(p.version)) {
        options.request = CommandLineOptions::Request::ShowVersion;
        return options;
    }
    // Only the first stray argument is named in the error.
    if (!p.parser.positionalArguments().isEmpty())
        return CommandLineError{
            QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().constFirst())};

    // For each port given, the value is trimmed, so "--com1 ' '" is refused as empty; the error
    // names the option by its first name.
    for (const auto &[option, port] : {std::pair{&p.com1, Port::Com1}, std::pair{&p.com2, Port::Com2}}) {
        if (!p.parser.isSet(*option))
            continue;
        const QString device = p.parser.value(*option).trimmed();
        if (device.isEmpty())
            return CommandLineError{QStringLiteral("--%1 needs a device.").arg(option->names().constFirst())};
        options.ports.setDevice(port, device);
    }
    if (p.parser.isSet(p.plan)) {
        options.plan = p.parser.value(p.plan).trimmed();
        if (options.plan.isEmpty())
            return CommandLineError{QStringLiteral("--plan needs a file.")};
    }
    // One device for both ports is refused however its two names are written, as isSameDevice
    // compares them.
    if (isSameDevice(options.ports.com1, options.ports.com2, {}))
        return CommandLineError{
            QStringLiteral("--com1 and --com2 name the same device: '%1'.").arg(options.ports.com2)};
    return options;
}

QString commandLineHelp()
{
    // Made from a fresh Parser, so it lists exactly the options parseCommandLine accepts.
    return Parser().parser.helpText();
}
