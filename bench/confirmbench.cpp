#include "confirmbench.h"

#include "addressframe.h"
#include "appearance.h"
#include "mainwindow.h"
#include "messageboxanswerer.h"
#include "pseudoterminal.h"
#include "statistics.h"
#include "testports.h"
#include "ui_mainwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <chrono>

namespace {

constexpr quint8 Number = 12;
constexpr int ArrivalTimeoutMs = 1000;

} // namespace

bool runConfirmBench(int sends, QTextStream &out)
{
    const Pty com1;
    const Pty com2;
    if (!com1.isValid() || !com2.isValid()) {
        out << "Confirm to line: no pseudo-terminal could be opened\n";
        return false;
    }
    // Duplicates are reported on the result line only; a box here would be
    // a fault, so every one is counted (and answered, so that none blocks).
    const MessageBoxAnswerer boxes;
    applyAppearance();
    TestPorts ports;
    const QTemporaryDir dataFolder;
    MainWindow window(ports.directory(PortMap{com1.slavePath(), com2.slavePath()}),
                      dataFolder.filePath(QStringLiteral("record.csv")));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        out << "Confirm to line: the window was not shown\n";
        return false;
    }
    const Ui::MainWindow &ui = window.ui();
    QTest::mouseClick(ui.com1Button, Qt::LeftButton);
    if (!window.serialLine().isOpen()) {
        out << "Confirm to line: COM1 did not open on " << com1.slavePath() << "\n";
        return false;
    }
    ui.numberBox->setFocus();
    QTest::keyClicks(ui.numberBox, QString::number(Number));
    QPushButton *const confirm = ui.confirmButton;

    const QByteArray expected = buildAddressFrame(Number);
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(sends));
    int wrongFrames = 0;
    for (int i = 0; i < sends; ++i) {
        // The window repaints between clicks, as it would between a user's.
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(confirm, Qt::LeftButton);
        const QByteArray received = com1.read(AddressFrame::Size, ArrivalTimeoutMs);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        milliseconds.push_back(elapsed.count());
        wrongFrames += received != expected;
    }
    QCoreApplication::processEvents();

    out << "Confirm to line: " << sends << " clicks on 确 认 设 置 (QTest::mouseClick), COM1 on " << com1.slavePath()
        << ", number " << Number << "\n";
    out << "  median  " << againstTarget(median(milliseconds), 0.5, QStringLiteral("ms")) << "\n";
    out << "  p99     " << againstTarget(percentile(milliseconds, 99), 2, QStringLiteral("ms")) << "\n";
    out << "  max     " << QString::number(percentile(milliseconds, 100), 'f', 3).rightJustified(8) << " ms\n";
    out << "  frames  " << sends - wrongFrames << " of " << sends << " arrived as " << expected.toHex(' ').toUpper()
        << "; message boxes opened: " << boxes.boxes.size() << "\n";
    return wrongFrames == 0 && boxes.boxes.isEmpty();
}
