// SPDX-License-Identifier: MIT

#include "recordexport.h"

#include "spreadsheetline.h"

#include <QSaveFile>

namespace {

bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}

} // namespace

QByteArray exportedLine(const RecordEntry &line)
{
    return spreadsheetLine(recordFields(line));
}

ExportOutcome exportRecord(const QString &recordFile, const QString &target, const RecordScan::Progress &progress)
{
    ExportOutcome outcome;
    QSaveFile file(target);
    // QSaveFile writes aside and replaces the target only at commit; the byte-order mark and
    // header go first.
    if (!file.open(QIODevice::WriteOnly) || !writeAll(file, Utf8ByteOrderMark.toByteArray() + RecordFormat::header())) {
        outcome.unwritable = file.errorString();
        return outcome;
    }
    bool written = true;
    const RecordScan::Outcome read = RecordScan::forward(
        recordFile,
        [&](const RecordEntry &line) {
            // Returning false stops the scan at the first write that fails.
            written = writeAll(file, exportedLine(line));
            outcome.lines += written ? 1 : 0;
            return written;
        },
        progress);
    outcome.skipped = read.skipped;
    outcome.unreadable = read.error;
    // Commit only after the whole record was read unstopped; otherwise the target stays as it was.
    if (!written || (read.error.isEmpty() && !read.stopped && !file.commit()))
        outcome.unwritable = file.errorString();
    // A write failure also stops the scan, so a stop counts as a cancel only when every write
    // succeeded.
    outcome.cancelled = written && read.stopped;
    return outcome;
}
