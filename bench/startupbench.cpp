#include "startupbench.h"

#include "statistics.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>

#include <chrono>
#include <optional>

namespace {

constexpr int ProbeTimeoutMs = 30000;

struct Shown {
    double milliseconds = 0;
    double residentKilobytes = 0;
};

struct Samples {
    QString name;
    QString program;
    std::vector<double> milliseconds;
    std::vector<double> residentKilobytes;
};

long long steadyNanoseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

// Both sides read the same system-wide monotonic clock, so the child's
// report less the moment just before it was started is its age when shown,
// to the nanosecond (/proc's start time counts in 10 ms ticks).
std::optional<Shown> startProbe(const QString &program, QTextStream &out)
{
    QProcess probe;
    probe.setProgram(program);
    const long long started = steadyNanoseconds();
    probe.start();
    if (!probe.waitForFinished(ProbeTimeoutMs)) {
        probe.kill();
        probe.waitForFinished();
    }
    const QList<QByteArray> words = probe.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 3 || words[0] != "shown") {
        out << program << " did not report its window: " << probe.readAllStandardError() << "\n";
        return std::nullopt;
    }
    return Shown{static_cast<double>(words[1].toLongLong() - started) / 1e6, words[2].toDouble()};
}

bool sample(Samples &samples, QTextStream &out)
{
    const std::optional<Shown> shown = startProbe(samples.program, out);
    if (!shown)
        return false;
    samples.milliseconds.push_back(shown->milliseconds);
    samples.residentKilobytes.push_back(shown->residentKilobytes);
    return true;
}

QString ratioAgainstTarget(double ratio, double ceiling)
{
    return QStringLiteral("%1x  target <= %2x  %3")
        .arg(ratio, 0, 'f', 2)
        .arg(ceiling)
        .arg(ratio <= ceiling ? QStringLiteral("PASS") : QStringLiteral("MISS"));
}

} // namespace

bool runStartupBench(int runs, QTextStream &out)
{
    const QString folder = QCoreApplication::applicationDirPath();
    Samples real{QStringLiteral("speaker-address"), folder + QStringLiteral("/speaker-startup-probe"), {}, {}};
    Samples bare{QStringLiteral("bare window"), folder + QStringLiteral("/bare-startup-probe"), {}, {}};

    // One unrecorded start of each fills the file cache for both alike.
    if (!startProbe(real.program, out) || !startProbe(bare.program, out))
        return false;
    // Alternating, and swapping who goes first, so that neither is favoured
    // by the machine's state left by the other.
    for (int i = 0; i < runs; ++i) {
        Samples &first = i % 2 == 0 ? real : bare;
        Samples &second = i % 2 == 0 ? bare : real;
        if (!sample(first, out) || !sample(second, out))
            return false;
    }

    const double realTime = median(real.milliseconds);
    const double bareTime = median(bare.milliseconds);
    const double realMemory = median(real.residentKilobytes);
    const double bareMemory = median(bare.residentKilobytes);
    out << "Start-up: process start to window shown, and VmRSS then; platform " << QGuiApplication::platformName()
        << ", " << runs << " runs each, alternating, medians\n";
    for (const Samples *s : {&real, &bare}) {
        out << "  " << s->name.leftJustified(16) << QString::number(median(s->milliseconds), 'f', 1).rightJustified(8)
            << " ms  " << QString::number(median(s->residentKilobytes), 'f', 0).rightJustified(8) << " kB\n";
    }
    out << "  time ratio    " << ratioAgainstTarget(realTime / bareTime, 1.5) << "\n";
    out << "  memory ratio  " << ratioAgainstTarget(realMemory / bareMemory, 1.3) << "\n";
    return true;
}
