// SPDX-License-Identifier: MIT

#include "recordbench.h"

#include "addressframe.h"
#include "batch.h"
#include "benchwindow.h"
#include "controls.h"
#include "filedialoganswerer.h"
#include "recordentry.h"
#include "statistics.h"
#include "texts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Each of the two menu figures is taken this many times, and the medians and the slowest run are
// printed.
constexpr int Runs = 5;
constexpr double MenuCeilingMs = 100;
constexpr double RestoreCeilingMs = 300;
constexpr double ExportMemoryCeilingMB = 64;
// Ten minutes: the longest qWaitFor waits for the export's result before the export counts as not
// ended.
constexpr int ExportTimeoutMs = 600000;
// The last batch, left open as a power cut would leave it.
constexpr int LastBatch = 30;

// A year of sends by one copy on COM1: batches of 127 numbers (the one before
// the last recounted early), then one of LastBatch numbers, each line as the
// program writes it.
bool writeRecord(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = RecordFormat::header();
    QDateTime now(QDate(2025, 12, 13), QTime(8, 0), Qt::OffsetFromUTC, 8 * 3600);
    RecordEntry line{
        now, {now, QStringLiteral("5eed1e55")}, Port::Com1, QStringLiteral("/dev/ttyUSB0"), 0, {}, SendOutcome::Sent, 0,
        {}};
    // Lines before this index fill batches of Batch::Size, with place cycling from 1 to 127. From
    // this index on, places run from 1 to LastBatch. With 1000 lines, last is 970 and index 969
    // gets place 81, so the batch before the last holds 81 numbers and the last holds 30.
    const int last = lines - LastBatch;
    for (int i = 0; i < lines; ++i) {
        const int place = i < last ? i % Batch::Size + 1 : i - last + 1;
        // This is set before now moves on, so each batch begins 20 seconds before the time of its
        // first line.
        if (place == 1)
            line.batch.began = now;
        now = now.addSecs(20);
        line.time = now;
        // Places here never exceed Batch::Size, so the number fits the frame's seven bits
        // unchanged.
        line.number = static_cast<quint8>(place);
        line.frame = buildAddressFrame(line.number);
        line.place = place;
        bytes += formatRecordEntry(line);
        // Once the buffer passes 1 MiB (1,048,576 bytes), std::exchange writes it out and leaves
        // it empty, so the whole record is never held in memory. A failed write ends with false.
        if (bytes.size() > (1 << 20) && file.write(std::exchange(bytes, {})) < 0)
            return false;
    }
    // The rest is written here, and the result is true only when every remaining byte was written.
    return file.write(bytes) == bytes.size();
}

// Kilobytes of the process's resident memory: now, or its peak since the
// peak was last reset.
double residentKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The field is passed with its colon, as "VmRSS:". From a line "VmRSS:   51234 kB" the first
    // word after it gives 51234. A missing file or field gives 0.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

void resetPeakMemory()
{
    // This is called right before the export, whose peak is read afterwards as VmHWM. When the
    // file cannot be opened, nothing is written.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Opens the list's menu as a right click does, does what is asked in it and
// closes it. The milliseconds from the click until the menu was up; -1 when
// none came.
double openMenu(QWidget *list, const std::function<void(QMenu &)> &inside)
{
    const QPoint at = list->rect().center();
    // The event carries the list's centre in both its own and screen coordinates, as a real right
    // click would.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, list->mapToGlobal(at));
    QElapsedTimer clock;
    clock.start();
    // sendEvent delivers the event at once, so the time covers the list's handling up to its
    // return.
    QApplication::sendEvent(list, &rightClick);
    const double opened = double(clock.nsecsElapsed()) / 1e6;
    // The menu is found as the application's active popup. No popup, or a popup that is not a
    // QMenu, gives -1 and skips inside.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return -1;
    inside(*menu);
    // The menu is closed only if it is still shown after inside, leaving no popup for the next
    // call.
    if (menu->isVisible())
        menu->close();
    return opened;
}

QAction *restoreEntry(const QMenu &menu)
{
    const QList<QAction *> actions = menu.actions();
    // This finds the first visible entry whose caption begins with Texts::restoreBatch and that
    // opens no submenu, so a submenu with the same caption is passed over.
    const auto found = std::find_if(actions.cbegin(), actions.cend(), [](const QAction *action) {
        return action->isVisible() && action->text().startsWith(Texts::restoreBatch) && !action->menu();
    });
    return found == actions.cend() ? nullptr : *found;
}

void printTarget(QTextStream &out, const QString &what, double value, double ceiling, const QString &unit)
{
    out << "  " << what.leftJustified(34) << againstTarget(value, ceiling, unit) << "\n";
}

} // namespace

bool runRecordBench(int lines, QTextStream &out)
{
    const QTemporaryDir dataFolder;
    const QString recordFile = dataFolder.filePath(QStringLiteral("record.csv"));
    QElapsedTimer written;
    written.start();
    if (!writeRecord(recordFile, lines)) {
        out << "Record: could not write " << recordFile << "\n";
        return false;
    }
    out << "Record: " << lines << " lines (" << QFile(recordFile).size() / 1000000 << " MB, written in "
        << double(written.elapsed()) / 1000 << " s) in " << recordFile << "\n";

    BenchWindow bench(recordFile);
    if (!bench.show()) {
        out << "Record: the window was not shown\n";
        return false;
    }
    MainWindow &window = bench.window;
    const MessageBoxAnswerer &boxes = bench.boxes;
    const Controls controls(window);
    QWidget *const list = controls.sentList;

    std::vector<double> menu;
    std::vector<double> restore;
    QString offered;
    for (int run = 0; run < Runs; ++run) {
        // The first opening is timed and records what the menu offered, for the failure message
        // and the report.
        menu.push_back(openMenu(list, [&offered](QMenu &opened) {
            const QAction *entry = restoreEntry(opened);
            offered = entry ? entry->text() : QString();
        }));
        double restored = -1;
        // The second opening times only the trigger of the entry. restored stays -1 when the menu
        // or the entry was missing.
        openMenu(list, [&restored](QMenu &opened) {
            QAction *entry = restoreEntry(opened);
            if (!entry)
                return;
            QElapsedTimer clock;
            clock.start();
            entry->trigger();
            restored = double(clock.nsecsElapsed()) / 1e6;
        });
        restore.push_back(restored);
        // This is read before the recount click that ends each run, so the check sees the batch
        // the restore left: LastBatch numbers.
        const bool back = window.sentBatch().count() == LastBatch;
        QTest::mouseClick(controls.recountButton, Qt::LeftButton);
        // One failed run ends the benchmark with false and prints the entry's caption as offered,
        // which is empty when there was none.
        if (restored < 0 || !back) {
            out << "Record: 恢复上次批次 did not bring the last batch back (offered: " << offered << ")\n";
            return false;
        }
    }

    const QTemporaryDir exportFolder;
    const QString target = exportFolder.filePath(QStringLiteral("export.csv"));
    const FileDialogAnswerer files(target);
    // This is resident memory at rest, the base the export's peak is measured from.
    const double idle = residentKilobytes("VmRSS:");
    resetPeakMemory();
    // The export is taken as ended when the result text changes from this.
    const QString before = controls.resultText->text();
    QElapsedTimer exportClock;
    QElapsedTimer tick;
    double longestWait = 0;
    QTimer ticker;
    ticker.setInterval(10);
    // Each tick should come 10 ms after the last, and any extra is time the event loop was kept
    // from running. A tick 35 ms after the previous one counts as a 25 ms wait.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestWait = std::max(longestWait, double(tick.nsecsElapsed()) / 1e6 - 10);
        tick.start();
    });
    openMenu(list, [&](QMenu &opened) {
        for (QAction *action : opened.actions()) {
            if (action->text() == Texts::exportRecord)
                action->trigger();
        }
    });
    exportClock.start();
    tick.start();
    ticker.start();
    // qWaitFor runs the event loop while polling, which lets the ticker fire. It returns false
    // when ten minutes pass with no change.
    const bool exported = QTest::qWaitFor([&] { return controls.resultText->text() != before; }, ExportTimeoutMs);
    const double exportSeconds = double(exportClock.elapsed()) / 1000;
    ticker.stop();
    // Peak less idle, converted from kB to MB: a peak of 150,000 kB over 100,000 kB idle is about
    // 48.8 MB.
    const double aboveIdle = (residentKilobytes("VmHWM:") - idle) / 1024;

    out << "  menu of the list: open, then 恢复上次批次 in it; " << Runs << " runs each, medians; offered: " << offered
        << "\n";
    printTarget(out, QStringLiteral("open the list's menu"), median(menu), MenuCeilingMs, QStringLiteral("ms"));
    printTarget(out, QStringLiteral("bring the last batch back"), median(restore), RestoreCeilingMs,
                QStringLiteral("ms"));
    out << "  slowest of the runs: menu " << QString::number(percentile(menu, 100), 'f', 3) << " ms, restore "
        << QString::number(percentile(restore, 100), 'f', 3) << " ms\n";
    out << "  导出记录…: " << (exported ? controls.resultText->text().trimmed() : QStringLiteral("did not end"))
        << " in " << exportSeconds << " s, " << QFile(target).size() / 1000000 << " MB written\n";
    printTarget(out, QStringLiteral("export's peak memory above idle"), aboveIdle, ExportMemoryCeilingMB,
                QStringLiteral("MB"));
    out << "  longest the window's events waited during the export: " << QString::number(longestWait, 'f', 1)
        << " ms; message boxes opened: " << boxes.boxes.size() << "\n";
    // The ceilings only print PASS or MISS. The result is true only when the export ended and no
    // message box was opened.
    return exported && boxes.boxes.isEmpty();
}
