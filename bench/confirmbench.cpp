// SPDX-License-Identifier: MIT

#include "confirmbench.h"

#include "addressframe.h"
#include "benchwindow.h"
#include "controls.h"
#include "recordfile.h"
#include "statistics.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr quint8 Number = 12;
constexpr int ArrivalTimeoutMs = 1000;

// Reads the frames off the other side of the line as they come, on a thread
// of its own, and notes when each came: the click goes on past the write
// (the record, the window), and the frame's arrival is not to wait for it.
class Arrivals
{
public:
    Arrivals(const Pty &line, int frames)
    {
        m_times.reserve(static_cast<std::size_t>(frames));
        m_reader = std::thread([this, &line, frames] { read(line, frames); });
    }
    ~Arrivals() { m_reader.join(); }
    Arrivals(const Arrivals &) = delete;
    Arrivals &operator=(const Arrivals &) = delete;

    // When the frame of that click arrived, once it has; nothing when it did
    // not in time or was not the expected one.
    std::optional<Clock::time_point> waitFor(std::size_t click)
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait_for(lock, std::chrono::milliseconds(ArrivalTimeoutMs),
                           [this, click] { return m_times.size() > click || m_done; });
        if (m_times.size() <= click)
            return std::nullopt;
        return m_times[click];
    }

private:
    void read(const Pty &line, int frames)
    {
        const QByteArray expected = buildAddressFrame(Number);
        for (int i = 0; i < frames; ++i) {
            const QByteArray frame = frameFrom(line);
            const Clock::time_point now = Clock::now();
            const std::lock_guard lock(m_mutex);
            if (frame != expected) {
                m_done = true;
                m_arrived.notify_all();
                return;
            }
            m_times.push_back(now);
            m_arrived.notify_all();
        }
    }

    // Asked for without a pause, so that the thread is not woken late: the
    // clicks take a few seconds of one core.
    static QByteArray frameFrom(const Pty &line)
    {
        QByteArray frame;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ArrivalTimeoutMs * 2);
        while (frame.size() < AddressFrame::Size && Clock::now() < deadline) {
            frame += line.pending();
            std::this_thread::yield();
        }
        return frame;
    }

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<Clock::time_point> m_times;
    bool m_done = false;
    std::thread m_reader;
};

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void printFigures(QTextStream &out, const QString &what, const std::vector<double> &milliseconds, double medianCeiling,
                  double p99Ceiling)
{
    out << "  " << what << "\n";
    if (medianCeiling > 0)
        out << "    median  " << againstTarget(median(milliseconds), medianCeiling, QStringLiteral("ms")) << "\n";
    else
        out << "    median  " << QString::number(median(milliseconds), 'f', 3).rightJustified(8) << " ms\n";
    out << "    p99     " << againstTarget(percentile(milliseconds, 99), p99Ceiling, QStringLiteral("ms")) << "\n";
    out << "    max     " << QString::number(percentile(milliseconds, 100), 'f', 3).rightJustified(8) << " ms\n";
}

} // namespace

bool runConfirmBench(int sends, QTextStream &out)
{
    // The record is written and synced to the disk at every click, as in
    // use; the folder is on the disk the temporary files are on.
    const QTemporaryDir dataFolder;
    const QString recordFile = dataFolder.filePath(QStringLiteral("record.csv"));
    // Duplicates are reported on the result text only; a box here would be
    // a fault, so every one is counted.
    BenchWindow bench(recordFile);
    if (!bench.com1.isValid() || !bench.com2.isValid()) {
        out << "Confirm to line: no pseudo-terminal could be opened\n";
        return false;
    }
    if (!bench.show()) {
        out << "Confirm to line: the window was not shown\n";
        return false;
    }
    MainWindow &window = bench.window;
    const Pty &com1 = bench.com1;
    const MessageBoxAnswerer &boxes = bench.boxes;
    const Controls controls(window);
    QTest::mouseClick(controls.com1Button, Qt::LeftButton);
    if (!window.serialLine().isOpen()) {
        out << "Confirm to line: COM1 did not open on " << com1.slavePath() << "\n";
        return false;
    }
    controls.numberBox->setFocus();
    QTest::keyClicks(controls.numberBox, QString::number(Number));
    QPushButton *const confirm = controls.confirmButton;

    std::vector<double> toLine;
    std::vector<double> wholeClick;
    toLine.reserve(static_cast<std::size_t>(sends));
    wholeClick.reserve(static_cast<std::size_t>(sends));
    int lostFrames = 0;
    {
        Arrivals arrivals(com1, sends);
        for (std::size_t i = 0; i < static_cast<std::size_t>(sends); ++i) {
            // The window repaints between clicks, as it would between a user's.
            QCoreApplication::processEvents();
            const Clock::time_point start = Clock::now();
            QTest::mouseClick(confirm, Qt::LeftButton);
            const Clock::time_point clicked = Clock::now();
            const std::optional<Clock::time_point> arrived = arrivals.waitFor(i);
            wholeClick.push_back(millisecondsBetween(start, clicked));
            if (!arrived) {
                lostFrames = sends - static_cast<int>(i);
                break;
            }
            toLine.push_back(millisecondsBetween(start, *arrived));
        }
    }
    QCoreApplication::processEvents();
    const RecordFile::Contents record = RecordFile::read(recordFile);

    out << "Confirm: " << sends << " clicks on 确 认 设 置 (QTest::mouseClick), COM1 on " << com1.slavePath()
        << ", number " << Number << ", each recorded in " << recordFile << "\n";
    printFigures(out, QStringLiteral("to line: click to the frame read on the other side"), toLine, 0.5, 2);
    printFigures(out, QStringLiteral("whole click: the frame, the record's entry synced, the window"), wholeClick, 0,
                 5);
    out << "  frames  " << sends - lostFrames << " of " << sends << " arrived as "
        << buildAddressFrame(Number).toHex(' ').toUpper() << "; lines recorded: " << record.entries.size()
        << "; message boxes opened: " << boxes.boxes.size() << "\n";
    return lostFrames == 0 && record.entries.size() == sends && boxes.boxes.isEmpty();
}
