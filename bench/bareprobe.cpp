#include "shownprobe.h"

#include <QApplication>
#include <QWidget>

// What any Qt Widgets program pays for a window of the program's size:
// the yardstick for the real program's start-up.
Q_COREAPP_STARTUP_FUNCTION(installShownProbe)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(515, 393);
    window.show();
    return QApplication::exec();
}
