// SPDX-License-Identifier: MIT

#pragma once

#include "filefailure.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// A file that copies of the program add to at the same time, open and locked
// for one of them while it lives: what it reads of the file's end stays true
// until it appends, and no other copy's bytes come between.
class LockedAppend
{
public:
    // Opens the file, made if missing (its folder must be there), and waits
    // for its exclusive lock.
    explicit LockedAppend(const QString &path);
    ~LockedAppend();
    LockedAppend(const LockedAppend &) = delete;
    LockedAppend &operator=(const LockedAppend &) = delete;

    // Why the file could not be opened, locked or measured; nothing once it
    // is.
    const std::optional<FileFailure> &failure() const { return m_failure; }
    qint64 size() const { return m_size; }
    // Whether the file is empty or its last byte ends a line.
    bool endsWithLineEnd() const { return m_endsWithLineEnd; }

    // Adds the bytes at the end, in one write, and has them on the disk, not
    // only in the system's cache, before it returns. When that fails the file
    // is cut back to its length before, so that it holds all of them or none.
    std::optional<FileFailure> append(QByteArrayView bytes);

private:
    std::optional<FileFailure> measure();

    qintptr m_handle = -1;
    std::optional<FileFailure> m_failure;
    qint64 m_size = 0;
    bool m_endsWithLineEnd = true;
};

// Makes one folder, whose own folder is there.
std::optional<FileFailure> makeFolder(const QString &folder);
// A file newly made in a folder is on the disk, not only in the system's
// cache, once its folder is synced.
std::optional<FileFailure> syncFolderToDisk(const QString &folder);
