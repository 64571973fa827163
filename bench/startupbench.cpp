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

// Against a bare window with one line of Chinese, the least any window with
// Chinese text pays; and the program's private memory before its fonts were
// built in.
constexpr double TimeCeiling = 1.3;
constexpr double ResidentCeiling = 1.15;
constexpr double PrivateCeilingKilobytes = 4588;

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

} // namespace

bool runStartupBench(int runs, QTextStream &out)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString bareProbe = folder + QStringLiteral("/bare-startup-probe");
    Samples real{QStringLiteral("speaker-address"), folder + QStringLiteral("/speaker-startup-probe")};
    Samples bare{QStringLiteral("bare window"), bareProbe};
    Samples text{QStringLiteral("bare + 1 line of Chinese"), bareProbe, {QStringLiteral("--chinese-line")}};
    const std::vector<Samples *> all = {&real, &bare, &text};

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
    out << "  against the bare window with one line of Chinese (the targets):\n";
    out << "    time ratio    "
        << ratioAgainstTarget(median(real.milliseconds) / median(text.milliseconds), TimeCeiling) << "\n";
    out << "    memory ratio  "
        << ratioAgainstTarget(median(real.residentKilobytes) / median(text.residentKilobytes), ResidentCeiling) << "\n";
    const double privateKilobytes = median(real.anonymousKilobytes);
    out << "    private       " << QString::number(privateKilobytes, 'f', 0)
        << " kB  target <= " << PrivateCeilingKilobytes << " kB  "
        << (privateKilobytes <= PrivateCeilingKilobytes ? QStringLiteral("PASS") : QStringLiteral("MISS")) << "\n";
    out << "  against the bare window (for comparison):\n";
    out << "    time ratio    " << QString::number(median(real.milliseconds) / median(bare.milliseconds), 'f', 2)
        << "x\n";
    out << "    memory ratio  "
        << QString::number(median(real.residentKilobytes) / median(bare.residentKilobytes), 'f', 2) << "x\n";
    return true;
}
