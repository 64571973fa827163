// SPDX-License-Identifier: MIT

#pragma once

// Reads the command line, shows the window and runs the event loop until the
// window is closed; returns the program's exit code.
int runSpeakerAddress(int &argc, char **argv);
