// SPDX-License-Identifier: MIT

#include "shownprobe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

// What any Qt Widgets program pays for a window of the program's size: the
// yardstick for the real program's start-up. With --chinese-line it also
// shows one line of Chinese text in the system's AR PL UMing (from
// fonts-arphic-uming), what any window with such text pays for its fonts
// before it draws anything of its own.
Q_COREAPP_STARTUP_FUNCTION(installShownProbe)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(515, 393);
    if (QApplication::arguments().contains(QStringLiteral("--chinese-line"))) {
        auto *line = new QLabel(QStringLiteral("串行口没有打开,还不能对音箱进行操作."), &window);
        QFont font(QStringLiteral("AR PL UMing CN"));
        font.setPointSize(12);
        line->setFont(font);
        line->move(8, 24);
    }
    window.show();
    return QApplication::exec();
}
