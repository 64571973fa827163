// SPDX-License-Identifier: MIT

#pragma once

#include "appearance.h"
#include "mainwindow.h"
#include "messageboxanswerer.h"
#include "pseudoterminal.h"
#include "testports.h"

#include <QString>
#include <QTest>

// The real window as each part of the benchmark drives it: COM1 and COM2 on
// pseudo-terminals, the record where the part says, and every message box
// counted and answered, so that none blocks.
struct BenchWindow {
    // The program applies its appearance before it makes the window.
    struct Appearance {
        Appearance() { applyAppearance(); }
    };

    explicit BenchWindow(const QString &recordFile)
        : window(ports.directory(PortMap{com1.slavePath(), com2.slavePath()}), recordFile)
    {
    }

    // Whether it came up on screen.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    Pty com1;
    Pty com2;
    MessageBoxAnswerer boxes;
    Appearance appearance;
    TestPorts ports;
    MainWindow window;
};
