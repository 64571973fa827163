// SPDX-License-Identifier: MIT

#include "confirmbench.h"
#include "planbench.h"
#include "recordbench.h"
#include "startupbench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QThread>

#include <cstdio>

// Runs all four benches even if one fails, each result kept before they are combined; the exit
// code is 0 only when all four pass.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times Confirm from click to line, start-up against a bare Qt window, and the "
                       "record's menu, restore and export with a year of sends, and a job's plan."));
    parser.addHelpOption();
    // Each default is a string, and a count that is not a number reads as 0 through toInt.
    const QCommandLineOption sends(QStringLiteral("sends"), QStringLiteral("Confirm clicks to time (default 1000)."),
                                   QStringLiteral("count"), QStringLiteral("1000"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Starts of each program (default 40)."),
                                  QStringLiteral("count"), QStringLiteral("40"));
    const QCommandLineOption planLines(QStringLiteral("plan-lines"),
                                       QStringLiteral("Lines of the record behind the plan (default 100000)."),
                                       QStringLiteral("count"), QStringLiteral("100000"));
    const QCommandLineOption lines(QStringLiteral("lines"),
                                   QStringLiteral("Lines of the record behind the window (default 1000000)."),
                                   QStringLiteral("count"), QStringLiteral("1000000"));
    parser.addOption(sends);
    parser.addOption(runs);
    parser.addOption(lines);
    parser.addOption(planLines);
    // process() prints help or an error and exits by itself on --help or an unknown option.
    parser.process(app);

    QTextStream out(stdout);
    out << "speaker-bench: Qt " << qVersion() << ", " << QThread::idealThreadCount() << " cores\n\n";
    out.flush();
    // Start-up first, while this process has no window of its own on screen.
    const bool started = runStartupBench(parser.value(runs).toInt(), out);
    out << "\n";
    out.flush();
    // Each bench gets its output flushed first, so the figures appear as each finishes rather than
    // at the end.
    const bool sent = runConfirmBench(parser.value(sends).toInt(), out);
    out << "\n";
    out.flush();
    const bool recorded = runRecordBench(parser.value(lines).toInt(), out);
    out << "\n";
    out.flush();
    const bool planned = runPlanBench(parser.value(planLines).toInt(), out);
    return started && sent && recorded && planned ? 0 : 1;
}
