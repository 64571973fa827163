// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Watches over the start of Qt's graphical platform. A platform that cannot
// start (an X display named but not there, a platform plugin that fails)
// would end the program in Qt's abort, with advice to reinstall it; while
// this watch lives, that ends it instead with one line on standard error and
// the given exit status. Qt's other messages meanwhile are held back, and
// passed on as usual once the platform has started.
class PlatformStart
{
public:
    // failure: the line to print, without the program's name.
    PlatformStart(const QString &failure, int exitStatus);
    ~PlatformStart();
    PlatformStart(const PlatformStart &) = delete;
    PlatformStart &operator=(const PlatformStart &) = delete;

    // The platform has started: Qt's messages go their usual way again.
    void started();

private:
    bool m_watching = true;
};
