// SPDX-License-Identifier: MIT

#include "startupbench.h"

#include "appearance.h"
#include "mainwindow.h"
#include "statistics.h"
#include "testports.h"
#include "textlayout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>

#include <chrono>
#include <optional>

namespace {

constexpr int ProbeTimeoutMs = 30000;

// Time against the same texts drawn alone, the floor for these pixels;
// memory against a bare window with one line of Chinese, the least any window
// with Chinese text holds.
constexpr double TimeCeiling = 1.15;
constexpr double ResidentCeiling = 1.0;

struct Shown {
    double milliseconds = 0;
    double residentKilobytes = 0;
    double anonymousKilobytes = 0;
};

struct Samples {
    QString name;
    QString program;
    QStringList arguments;
    std::vector<double> milliseconds;
    std::vector<double> residentKilobytes;
    std::vector<double> anonymousKilobytes;
};

long long steadyNanoseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

// Both sides read the same system-wide monotonic clock, so the child's
// report less the moment just before it was started is its age when shown,
// to the nanosecond (/proc's start time counts in 10 ms ticks).
std::optional<Shown> startProbe(const Samples &samples, QTextStream &out)
{
    QProcess probe;
    probe.setProgram(samples.program);
    probe.setArguments(samples.arguments);
    const long long started = steadyNanoseconds();
    probe.start();
    if (!probe.waitForFinished(ProbeTimeoutMs)) {
        probe.kill();
        probe.waitForFinished();
    }
    const QList<QByteArray> words = probe.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4 || words[0] != "shown") {
        out << samples.program << " did not report its window: " << probe.readAllStandardError() << "\n";
        return std::nullopt;
    }
    return Shown{static_cast<double>(words[1].toLongLong() - started) / 1e6, words[2].toDouble(), words[3].toDouble()};
}

bool sample(Samples &samples, QTextStream &out)
{
    const std::optional<Shown> shown = startProbe(samples, out);
    if (!shown)
        return false;
    samples.milliseconds.push_back(shown->milliseconds);
    samples.residentKilobytes.push_back(shown->residentKilobytes);
    samples.anonymousKilobytes.push_back(shown->anonymousKilobytes);
    return true;
}

QString ratioAgainstTarget(double ratio, double ceiling)
{
    return QStringLiteral("%1x  target <= %2x  %3")
        .arg(ratio, 0, 'f', 2)
        .arg(ceiling)
        .arg(ratio <= ceiling ? QStringLiteral("PASS") : QStringLiteral("MISS"));
}

// What the program's window shows as it starts, for the probe that draws
// only that.
bool writeTextLayout(QTemporaryFile &file)
{
    useProgramFonts();
    TestPorts ports;
    const QTemporaryDir dataFolder;
    const MainWindow window(ports.directory(), dataFolder.filePath(QStringLiteral("record.csv")));
    return file.open() && file.write(textLayoutOf(window)) > 0 && file.flush();
}

void printRatio(QTextStream &out, const QString &what, double ratio, double ceiling)
{
    out << "    " << what.leftJustified(14) << ratioAgainstTarget(ratio, ceiling) << "\n";
}

} // namespace

bool runStartupBench(int runs, QTextStream &out)
{
    QTemporaryFile layout;
    if (!writeTextLayout(layout)) {
        out << "Start-up: the window's texts could not be written out\n";
        return false;
    }
    const QString folder = QCoreApplication::applicationDirPath();
    const QString bareProbe = folder + QStringLiteral("/bare-startup-probe");
    Samples real{QStringLiteral("speaker-address"), folder + QStringLiteral("/speaker-startup-probe")};
    Samples texts{
        QStringLiteral("its texts alone"), folder + QStringLiteral("/text-startup-probe"), {layout.fileName()}};
    Samples bare{QStringLiteral("bare window"), bareProbe};
    Samples chinese{QStringLiteral("bare + 1 line of Chinese"), bareProbe, {QStringLiteral("--chinese-line")}};
    const std::vector<Samples *> all = {&real, &texts, &bare, &chinese};

    // One unrecorded start of each fills the file cache for all alike.
    for (const Samples *samples : all) {
        if (!startProbe(*samples, out))
            return false;
    }
    // In turn, and rotating who goes first, so that none is favoured by the
    // machine's state left by another.
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (!sample(*all[(k + static_cast<std::size_t>(i)) % all.size()], out))
                return false;
        }
    }

    out << "Start-up: process start to window shown, and memory then; platform " << QGuiApplication::platformName()
        << ", " << runs << " runs each, in turn, medians\n";
    out << "  " << QString().leftJustified(26) << "    time"
        << "     VmRSS"
        << "   private (RssAnon)\n";
    for (const Samples *s : all) {
        out << "  " << s->name.leftJustified(26) << QString::number(median(s->milliseconds), 'f', 1).rightJustified(6)
            << " ms" << QString::number(median(s->residentKilobytes), 'f', 0).rightJustified(7) << " kB"
            << QString::number(median(s->anonymousKilobytes), 'f', 0).rightJustified(10) << " kB\n";
    }
    const auto ratio = [&real](const Samples &yardstick, const std::vector<double> Samples::*figure) {
        return median(real.*figure) / median(yardstick.*figure);
    };
    out << "  the targets:\n";
    printRatio(out, QStringLiteral("time"), ratio(texts, &Samples::milliseconds), TimeCeiling);
    out << "      against its texts alone, drawn in the same fonts and places\n";
    printRatio(out, QStringLiteral("memory"), ratio(chinese, &Samples::residentKilobytes), ResidentCeiling);
    out << "      against the bare window with one line of Chinese\n";
    out << "  for comparison:\n";
    out << "    time against the bare window with one line of Chinese  "
        << QString::number(ratio(chinese, &Samples::milliseconds), 'f', 2) << "x\n";
    out << "    memory against its texts alone                         "
        << QString::number(ratio(texts, &Samples::residentKilobytes), 'f', 2) << "x\n";
    return true;
}
