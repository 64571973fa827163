// SPDX-License-Identifier: MIT

#include "planbench.h"

#include "addressframe.h"
#include "benchwindow.h"
#include "planactions.h"
#include "planjob.h"
#include "recordentry.h"
#include "recordfile.h"
#include "statistics.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <utility>
#include <vector>

namespace {

// Each timing is taken Runs times and its median compared; the plan's 2000 rows are measured
// against these ceilings.
constexpr int PlanRows = 2000;
constexpr int Runs = 5;
constexpr int Sends = 500;
// Sends of the job already in the record when the program starts again.
constexpr int JobSends = 1000;
constexpr double OpenCeilingMs = 200;
constexpr double SendCeilingMs = 5;

// A fixed moment at UTC+8, so the old sends do not depend on the clock.
const QDateTime yearBefore(QDate(2025, 12, 13), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600);

RecordEntry sendAt(const QDateTime &time, int number, const QString &location)
{
    // Addresses cycle through 1 to 127: i=126 gives 127 and i=127 gives 1 again.
    const auto address = static_cast<quint8>(number % 127 + 1);
    return {time,
            {yearBefore, QStringLiteral("5eed1e55")},
            Port::Com1,
            QStringLiteral("/dev/ttyUSB0"),
            address,
            buildAddressFrame(address),
            SendOutcome::Sent,
            1,
            location};
}

// Sends of a year before the job, then the job's own.
bool writeRecord(const QString &path, int lines, const QDateTime &jobBegan)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = RecordFormat::header();
    for (int i = 0; i < lines; ++i) {
        // The last JobSends lines are the job's, one second apart from jobBegan; the ones before
        // are 20 seconds apart from yearBefore. With 100000 lines, i from 99000 on belongs to the
        // job.
        const bool job = i >= lines - JobSends;
        const QDateTime time = job ? jobBegan.addSecs(i) : yearBefore.addSecs(20 * i);
        bytes +=
            formatRecordEntry(sendAt(time, i, job ? QStringLiteral("%1 层 %2 号").arg(i / 40).arg(i % 40) : QString()));
        // The buffer is written out in chunks once it passes 1 MiB, which keeps a million lines
        // from being held in memory; std::exchange leaves it empty for the next chunk.
        if (bytes.size() > (1 << 20) && file.write(std::exchange(bytes, {})) < 0)
            return false;
    }
    // Writes what remains after the last full chunk.
    return file.write(bytes) == bytes.size();
}

QByteArray planBytes()
{
    // CRLF endings, as a spreadsheet saves them. Rows 0 to 126 form zone 0 with numbers 1 to 127,
    // the next 127 rows form zone 1, and so on, so no number repeats within a zone.
    QByteArray bytes = "号码,位置,分区,功率\r\n";
    for (int row = 0; row < PlanRows; ++row)
        bytes += QStringLiteral("%1,%2 层 %3 号,%4 区,6W\r\n")
                     .arg(row % 127 + 1)
                     .arg(row / 40)
                     .arg(row % 40)
                     .arg(row / 127)
                     .toUtf8();
    return bytes;
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // Nanoseconds converted to milliseconds with the fraction kept.
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

bool runPlanBench(int lines, QTextStream &out)
{
    const QTemporaryDir folder;
    const QString recordFile = folder.filePath(QStringLiteral("record.csv"));
    // A day back, so the job's sends are already in the past when the plan resumes.
    const QDateTime jobBegan = QDateTime::currentDateTime().addDays(-1);
    const QString planFile = folder.filePath(QStringLiteral("plan.csv"));
    QFile plan(planFile);
    // Short-circuit order: the plan file is opened only after the record was written in full.
    if (!writeRecord(recordFile, lines, jobBegan) || !plan.open(QIODevice::WriteOnly) || plan.write(planBytes()) < 0) {
        out << "Plan: could not write the record or the plan\n";
        return false;
    }
    plan.close();
    out << "Plan: " << PlanRows << " rows, a record of " << lines << " lines, the job's last " << JobSends << "\n";

    // Each zone numbers its loudspeakers from 1, so no box is expected.
    BenchWindow bench(recordFile);
    if (!bench.show()) {
        out << "Plan: the window was not shown\n";
        return false;
    }
    MainWindow &window = bench.window;
    PlanActions &actions = *window.planActions();

    std::vector<double> opened;
    // The same plan is opened again on each run, timed from the call until it returns.
    for (int run = 0; run < Runs; ++run)
        opened.push_back(millisecondsOf([&] { window.openPlan(planFile); }));

    // A start in the middle of the job: its plan comes back with the job's
    // sends counted from the record.
    const PlanJob job(folder.path());
    // The job that openPlan stored is read back, and its start moved to jobBegan so that resume()
    // has the record's last JobSends entries to count.
    std::optional<PlanJob::Stored> stored = job.load();
    if (!stored || !actions.planWindow()) {
        out << "Plan: the plan did not open\n";
        return false;
    }
    stored->since = jobBegan;
    job.store(*stored);
    std::vector<double> resumed;
    for (int run = 0; run < Runs; ++run)
        resumed.push_back(millisecondsOf([&] { actions.resume(); }));

    std::vector<double> sent;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < Sends; ++i) {
        // The location comes from the plan for that address, so each recorded send matches a row
        // of the plan.
        const RecordEntry entry = sendAt(now.addMSecs(i), i, actions.locationFor(quint8(i % 127 + 1)));
        sent.push_back(millisecondsOf([&] { actions.recorded(entry); }));
    }

    out << "  open a plan, median                    "
        << againstTarget(median(opened), OpenCeilingMs, QStringLiteral("ms")) << "\n";
    out << "  plan back at a start, median           "
        << againstTarget(median(resumed), OpenCeilingMs, QStringLiteral("ms")) << "\n";
    out << "  a send shown in the plan, p99          "
        << againstTarget(percentile(sent, 99), SendCeilingMs, QStringLiteral("ms")) << "\n";
    for (const MessageBoxAnswerer::Box &box : bench.boxes.boxes)
        out << "  a box came up: " << box.text << "\n";
    // Passes only when all three figures are within their ceilings and no message box came up.
    return median(opened) <= OpenCeilingMs && median(resumed) <= OpenCeilingMs && percentile(sent, 99) <= SendCeilingMs
           && bench.boxes.boxes.isEmpty();
}
