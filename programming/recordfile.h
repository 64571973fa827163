// SPDX-License-Identifier: MIT

#pragma once

#include "filefailure.h"
#include "recordentry.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The record of every send: one file in the user's data folder, appended to
// a line at a time and never rewritten (the format is in recordentry.h).
namespace RecordFile {

// ~/.local/share/Tavro/speaker-address/record.csv on Linux, under %APPDATA%
// on Windows.
QString standardPath();

// What could be read of a record.
struct Contents {
    QList<RecordEntry> entries; // in the order they were written
    int skipped = 0;            // lines that are not whole lines of this format
    QString error;              // why the file could not be read at all
};

// The whole record at once, read as RecordScan reads it (recordscan.h).
Contents parse(QByteArrayView bytes);
// No file yet is an empty record.
Contents read(const QString &path);

// Appends one line, after the header when the file is new or empty, and has
// it on the disk, not only in the system's cache, before it returns. A last
// line cut short is ended first, so that the new line stands on its own.
// Copies of the program may append at once: each line goes in whole, in one
// write, and only one of them writes the header. Why it could not, or
// nothing; then the file is as it was.
std::optional<FileFailure> append(const QString &path, const QByteArray &line);

} // namespace RecordFile
