// The program itself, with COM1 opened by its button as soon as the window is
// up, and "open" printed once it is: a test can then end it from outside
// while a port is open.

#include "application.h"
#include "mscomm.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

void openCom1OnceShown()
{
    QTimer::singleShot(0, qApp, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *com1 = window->findChild<QPushButton *>(QStringLiteral("Command1"));
            const auto *port = window->findChild<MSComm *>(QStringLiteral("MSComm1"));
            if (!com1 || !port)
                continue;
            com1->click();
            std::puts(port->portOpen() ? "open" : "closed");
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
