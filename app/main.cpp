// SPDX-License-Identifier: MIT

#include "application.h"

// The exit code and everything else are left to runSpeakerAddress, which takes argc by reference
// as QApplication needs.
int main(int argc, char *argv[])
{
    return runSpeakerAddress(argc, argv);
}
