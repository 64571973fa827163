#include "recordexport.h"

#include <QSaveFile>

QByteArray exportedRecord(const QList<RecordLine> &lines)
{
    QByteArray bytes = RecordFormat::ByteOrderMark.toByteArray() + RecordFormat::header();
    for (const RecordLine &line : lines)
        bytes += formatRecordLine(line);
    return bytes;
}

std::optional<QString> writeExport(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
