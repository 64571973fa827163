// SPDX-License-Identifier: MIT

#pragma once

// Watches the application for the first top-level window to be exposed; once
// that expose has been handled (the window painted and flushed), prints
//     shown <steady-clock nanoseconds> <VmRSS kB>
// on standard output and quits the event loop. Register it with
// Q_COREAPP_STARTUP_FUNCTION so that it runs as the application is made.
void installShownProbe();
