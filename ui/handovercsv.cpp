// SPDX-License-Identifier: MIT

#include "handovercsv.h"

#include "handovertable.h"
#include "spreadsheetline.h"

#include <QSaveFile>

std::optional<QString> writeHandoverCsv(const PlanProgress &progress, const QString &target)
{
    const HandoverTable table = handoverTable(progress);
    // The leading mark comes once, before the header line; after it comes one line per table row,
    // in the table's order.
    QByteArray bytes = Utf8ByteOrderMark.toByteArray() + spreadsheetLine(table.columns);
    for (const QStringList &row : table.rows)
        bytes += spreadsheetLine(row);

    QSaveFile file(target);
    // A short write counts as a failure too; without commit() the written bytes are discarded and
    // the target stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
