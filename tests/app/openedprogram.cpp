// SPDX-License-Identifier: MIT

// The program itself, with COM1 opened by its button as soon as the window is
// up, and "open" printed once it is: a test can then end it from outside
// while a port is open.

#include "application.h"
#include "controls.h"
#include "mainwindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

void openCom1OnceShown()
{
    QTimer::singleShot(0, qApp, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *widget : windows) {
            auto *window = qobject_cast<MainWindow *>(widget);
            if (!window)
                continue;
            Controls(*window).com1Button->click();
            std::puts(window->serialLine().isOpen() ? "open" : "closed");
            std::fflush(stdout);
        }
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(openCom1OnceShown)

int main(int argc, char *argv[])
{
    return runSpeakerAddress(argc, argv);
}
