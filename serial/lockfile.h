// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Serial programs on UNIX claim a device with a lock file named after it in
// one of the system's lock folders: /dev/ttyUSB0 is LCK..ttyUSB0, /dev/pts/3
// LCK..pts_3. Qt's serial port writes such a file too, in the first of these
// folders that it may write to, and removes it on closing.

// The folders where serial programs keep lock files; none on Windows, where
// the system's exclusive open does their job.
QStringList systemLockFolders();

// The name of the device's lock file: the device's path below /dev, or its
// whole path, with each slash made an underscore.
QString lockFileName(const QString &device);

// The process that a lock file's content names. The classic forms and Qt's
// begin with the id in decimal, the classic ones padded with blanks and
// perhaps followed by the program's name; some older systems write it as a
// binary 4-byte int. None when the file is empty or names no process.
std::optional<qint64> lockPid(const QByteArray &content);

struct DeviceLock {
    QString file;
    std::optional<qint64> pid; // none when the file names no process
};

// The device's lock files found in the folders, in the folders' order; a
// folder reached twice (/var/lock is /run/lock on many systems) counts once.
QList<DeviceLock> deviceLocks(const QString &device, const QStringList &folders);

// The lock that keeps this process from the device: one that names another
// running process, or one that names none, which may be one being written
// this moment and is not ours to judge. A lock of a process that is gone is
// stale, and one naming this process is its own: neither stands in the way.
std::optional<DeviceLock> blockingLock(const QList<DeviceLock> &locks, qint64 ownPid,
                                       const std::function<bool(qint64)> &isRunning);

// Removes the lock when the process it names is gone, and says whether it
// did. Qt takes over only the stale locks it can read: one with the id in
// binary, or followed by the program's name, it calls busy until it is 30 s
// old. The file is read again under Qt's own guard against two programs
// removing a lock at once, and stays if it names another process by then.
bool removeIfStale(const DeviceLock &lock, const std::function<bool(qint64)> &isRunning);

// The process id in the device's lock file, or 0 when there is none.
qint64 lockHolder(const QString &device, const QStringList &lockFolders = systemLockFolders());
