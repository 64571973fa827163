#include "recordexport.h"

#include "csvline.h"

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

} // namespace

QByteArray exportedLine(const RecordLine &line)
{
    QStringList fields = recordFields(line);
    for (QString &field : fields)
        field = safeCell(field);
    return joinCsvFields(fields).toUtf8() + "\r\n";
}

QByteArray exportedRecord(const QList<RecordLine> &lines)
{
    QByteArray bytes = RecordFormat::ByteOrderMark.toByteArray() + RecordFormat::header();
    for (const RecordLine &line : lines)
        bytes += exportedLine(line);
    return bytes;
}

std::optional<QString> writeExport(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
