// SPDX-License-Identifier: MIT

#include "recordexport.h"

#include "csvrow.h"

#include <QSaveFile>

namespace {

// A spreadsheet takes a cell that begins with one of these as a formula, or
// as the start of one; an apostrophe before it makes it text.
const QString formulaStarts = QStringLiteral("=+-@\t\r");

QString safeCell(const QString &field)
{
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        return u'\'' + field;
    return field;
}

bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

} // namespace

QByteArray exportedLine(const RecordEntry &line)
{
    QStringList fields = recordFields(line);
    for (QString &field : fields)
        field = safeCell(field);
    return joinCsvFields(fields).toUtf8() + "\r\n";
}

ExportOutcome exportRecord(const QString &recordFile, const QString &target, const RecordScan::Progress &progress)
{
    ExportOutcome outcome;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)
        || !writeAll(file, RecordFormat::ByteOrderMark.toByteArray() + RecordFormat::header())) {
        outcome.unwritable = file.errorString();
        return outcome;
    }
    bool written = true;
    const RecordScan::Outcome read = RecordScan::forward(
        recordFile,
        [&](const RecordEntry &line) {
            written = writeAll(file, exportedLine(line));
            outcome.lines += written ? 1 : 0;
            return written;
        },
        progress);
    outcome.skipped = read.skipped;
    outcome.unreadable = read.error;
    if (!written || (read.error.isEmpty() && !read.stopped && !file.commit()))
        outcome.unwritable = file.errorString();
    outcome.cancelled = written && read.stopped;
    return outcome;
}
