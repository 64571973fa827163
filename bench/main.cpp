#include "confirmbench.h"
#include "startupbench.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times Confirm from click to line, and start-up against a bare Qt window."));
    parser.addHelpOption();
    const QCommandLineOption sends(QStringLiteral("sends"), QStringLiteral("Confirm clicks to time (default 1000)."),
                                   QStringLiteral("count"), QStringLiteral("1000"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Starts of each program (default 40)."),
                                  QStringLiteral("count"), QStringLiteral("40"));
    parser.addOption(sends);
    parser.addOption(runs);
    parser.process(app);

    QTextStream out(stdout);
    out << "speaker-bench: Qt " << qVersion() << ", " << QThread::idealThreadCount() << " cores\n\n";
    out.flush();
    // Start-up first, while this process has no window of its own on screen.
    const bool started = runStartupBench(parser.value(runs).toInt(), out);
    out << "\n";
    out.flush();
    const bool sent = runConfirmBench(parser.value(sends).toInt(), out);
    return started && sent ? 0 : 1;
}
