// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Why the system would not make, open or write a file or a folder: the cause,
// where it is one that the installer can do something about, and the system's
// own words for it.
struct FileFailure {
    enum class Cause {
        NoSpace,      // the disk, or the user's share of it, is full
        NoPermission, // the user may not write there
        ReadOnly,     // the file system is mounted read-only
        Other,
    };

    Cause cause = Cause::Other;
    QString reason; // in the system's own words

    bool operator==(const FileFailure &other) const { return cause == other.cause && reason == other.reason; }
};
