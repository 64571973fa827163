// SPDX-License-Identifier: MIT

#include "appearance.h"
#include "shownprobe.h"
#include "textlayout.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>

// The floor for drawing the program's window: every text it shows at start,
// in the same fonts (the program's own, set up as the program does), sizes,
// colours and places, on a plain window, and nothing else: no texture, no
// frames, no button faces. Started with the layout file the benchmark writes
// from the real window.
Q_COREAPP_STARTUP_FUNCTION(installShownProbe)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useProgramFonts();
    QFile layout(QApplication::arguments().value(1));
    QWidget window;
    if (!layout.open(QIODevice::ReadOnly) || !showTextLayout(layout.readAll(), window)) {
        std::fputs("text-startup-probe: cannot read the layout\n", stderr);
        return 1;
    }
    window.show();
    return QApplication::exec();
}
