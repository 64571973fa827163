// SPDX-License-Identifier: MIT

#pragma once

#include "portmap.h"

#include <QString>
#include <QStringList>

#include <variant>

struct CommandLineOptions {
    enum class Request { Run, ShowHelp, ShowVersion };

    Request request = Request::Run;
    // The devices given for COM1 and COM2; empty where none was given, so
    // that the program decides which device that port is when it uses it.
    PortMap ports;
    // A job's plan to open as the window comes up; empty for none.
    QString plan;
};

// Why a command line was refused, in one line.
struct CommandLineError {
    QString text;
};

// Reads the program's arguments, its own name first, as main receives them.
// Options: --com1 DEVICE, --com2 DEVICE, --plan FILE, -h/--help, -v/--version. Anything
// else is refused: an unknown option, a stray argument, an empty device, one
// device for both ports under whatever names.
std::variant<CommandLineOptions, CommandLineError> parseCommandLine(const QStringList &arguments);

// The options explained, as --help prints them.
QString commandLineHelp();
