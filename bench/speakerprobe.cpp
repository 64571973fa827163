// SPDX-License-Identifier: MIT

#include "application.h"
#include "shownprobe.h"

#include <QCoreApplication>

// The real program, started as a user starts it, ending once its window shows.
Q_COREAPP_STARTUP_FUNCTION(installShownProbe)

int main(int argc, char *argv[])
{
    return runSpeakerAddress(argc, argv);
}
