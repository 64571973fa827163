// SPDX-License-Identifier: MIT

#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Places in a test's folder where a file cannot be written, each with the
// system's words for why.
namespace BlockedFile {

enum class Obstacle {
    Directory,      // a folder stands where the file would be
    FolderIsAFile,  // the file's folder is a file
    FullDisk,       // the file is a link to /dev/full
    ReadOnlyFolder, // the file's folder may not be written to
    Pipe,           // written, but never onto a disk
    FolderNotMade,  // the file's folder is missing and cannot be made, as in a home that may not be written
};

struct Place {
    QString path;
    QString reason;
};

inline QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Root writes into any folder whatever its mode; sysfs is read-only to all.
inline QString readOnlyFolder(const QTemporaryDir &dir)
{
    const QString folder = dir.filePath(QStringLiteral("read-only"));
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    return ::geteuid() == 0 ? QStringLiteral("/sys/kernel") : folder;
}

inline Place place(Obstacle obstacle, const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("record.csv"));
    switch (obstacle) {
    case Obstacle::Directory: QDir().mkpath(file); return {file, systemError(EISDIR)};
    case Obstacle::FolderIsAFile: {
        QFile blocker(dir.filePath(QStringLiteral("speaker-address")));
        if (blocker.open(QIODevice::WriteOnly))
            blocker.write("not a folder");
        return {blocker.fileName() + QStringLiteral("/record.csv"), systemError(ENOTDIR)};
    }
    case Obstacle::FullDisk: QFile::link(QStringLiteral("/dev/full"), file); return {file, systemError(ENOSPC)};
    case Obstacle::ReadOnlyFolder: return {readOnlyFolder(dir) + QStringLiteral("/record.csv"), systemError(EACCES)};
    case Obstacle::Pipe: ::mkfifo(QFile::encodeName(file).constData(), 0600); return {file, systemError(EINVAL)};
    // sysfs, where root meets it, refuses new folders with EPERM.
    case Obstacle::FolderNotMade:
        return {readOnlyFolder(dir) + QStringLiteral("/Tavro/speaker-address/record.csv"),
                systemError(::geteuid() == 0 ? EPERM : EACCES)};
    }
    return {};
}

} // namespace BlockedFile

Q_DECLARE_METATYPE(BlockedFile::Obstacle)
