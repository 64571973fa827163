// SPDX-License-Identifier: MIT

#include "recordfile.h"

#include "durablefile.h"
#include "recordscan.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <functional>

namespace {

// The folders to make for a file, outermost first: each is a new entry of
// the folder before it, and the first of the nearest folder that is there.
QStringList missingFolders(const QString &path)
{
    QStringList folders;
    for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.exists() && !folder.isRoot();
         folder = QFileInfo(folder.absolutePath()))
        folders.prepend(folder.absoluteFilePath());
    return folders;
}

// Under the file's lock, the copy that finds it empty is the one that writes
// the header, and a line cut short by a power cut is ended before the new
// one: then every line stands on its own, once, and none is empty.
std::optional<FileFailure> appendLocked(const QString &path, const QByteArray &line)
{
    LockedAppend file(path);
    if (file.failure())
        return file.failure();
    QByteArray bytes = file.size() == 0 ? RecordFormat::header() : QByteArray();
    if (!file.endsWithLineEnd())
        bytes += "\r\n";
    bytes += line;
    return file.append(bytes);
}

} // namespace

QString RecordFile::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/record.csv");
}

namespace {

RecordFile::Contents contentsOf(const std::function<RecordScan::Outcome(const RecordScan::Visit &)> &scan)
{
    RecordFile::Contents contents;
    const RecordScan::Outcome outcome = scan([&contents](const RecordEntry &line) {
        contents.entries.append(line);
        return true;
    });
    if (!outcome.error.isEmpty())
        return {{}, 0, outcome.error};
    contents.skipped = outcome.skipped;
    return contents;
}

} // namespace

RecordFile::Contents RecordFile::parse(QByteArrayView bytes)
{
    return contentsOf([bytes](const RecordScan::Visit &visit) { return RecordScan::forward(bytes, visit); });
}

RecordFile::Contents RecordFile::read(const QString &path)
{
    return contentsOf([&path](const RecordScan::Visit &visit) { return RecordScan::forward(path, visit); });
}

std::optional<FileFailure> RecordFile::append(const QString &path, const QByteArray &line)
{
    const bool fileIsNew = !QFileInfo::exists(path);
    const QStringList missing = missingFolders(path);
    for (const QString &folder : missing) {
        if (std::optional<FileFailure> failure = makeFolder(folder))
            return failure;
    }
    std::optional<FileFailure> appended = appendLocked(path, line);
    if (appended || !fileIsNew)
        return appended;
    // The file and each folder made for it are new entries of their folders.
    QStringList gaining = missing;
    gaining.prepend(QFileInfo(missing.isEmpty() ? path : missing.constFirst()).absolutePath());
    for (const QString &folder : gaining) {
        if (std::optional<FileFailure> failure = syncFolderToDisk(folder))
            return failure;
    }
    return std::nullopt;
}
