#include "recordfile.h"

#include "durablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace {

// A line of bytes as text; nothing when it is not UTF-8.
std::optional<QString> utf8Line(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// CR, LF and CR LF all end a line. Each CR and each LF is taken as a line end
// of its own: the empty line between the two of a CR LF is passed over like
// any empty line.
qsizetype lineEnd(QByteArrayView bytes)
{
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; });
    return end == bytes.end() ? -1 : end - bytes.begin();
}

// Whether the file's last byte ends a line; an empty file does too.
bool endsWithLineEnd(QFile &file)
{
    const qint64 size = file.size();
    if (size == 0)
        return true;
    char last = 0;
    return file.seek(size - 1) && file.getChar(&last) && last == '\n';
}

// A file about to be made, and the folders about to be made for it, are new
// entries of their folders; the nearest folder that is there already gains
// the first of them. Each is on the disk only once its folder is synced.
QStringList foldersGainingAnEntry(const QString &path)
{
    QStringList folders;
    QFileInfo entry(path);
    while (!entry.exists() && !entry.isRoot()) {
        folders.append(entry.absolutePath());
        entry = QFileInfo(entry.absolutePath());
    }
    return folders;
}

} // namespace

QString RecordFile::standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/record.csv");
}

RecordFile::Contents RecordFile::parse(QByteArrayView bytes)
{
    if (bytes.startsWith(RecordFormat::ByteOrderMark))
        bytes = bytes.sliced(RecordFormat::ByteOrderMark.size());
    Contents contents;
    while (!bytes.isEmpty()) {
        const qsizetype end = lineEnd(bytes);
        const QByteArrayView raw = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        const std::optional<QString> text = utf8Line(raw);
        if (text && (text->isEmpty() || isRecordHeader(*text)))
            continue;
        if (const std::optional<RecordLine> line = text ? parseRecordLine(*text) : std::nullopt)
            contents.lines.append(*line);
        else
            ++contents.skipped;
    }
    return contents;
}

RecordFile::Contents RecordFile::read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, 0, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, 0, file.errorString()};
    return parse(bytes);
}

std::optional<QString> RecordFile::append(const QString &path, const QByteArray &line)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList madeIn = foldersGainingAnEntry(path);
    // If the folder cannot be made, opening the file says why.
    QDir().mkpath(folder);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return file.errorString();

    QByteArray bytes = file.size() == 0 ? RecordFormat::header() : QByteArray();
    if (!endsWithLineEnd(file))
        bytes += "\r\n";
    bytes += line;
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    std::optional<QString> unsynced = syncToDisk(file);
    for (const QString &made : madeIn) {
        if (!unsynced)
            unsynced = syncFolderToDisk(made);
    }
    return unsynced;
}

std::optional<LastBatch> lastBatch(const QList<RecordLine> &lines)
{
    const auto last =
        std::find_if(lines.crbegin(), lines.crend(), [](const RecordLine &line) { return line.wentOut(); });
    if (last == lines.crend())
        return std::nullopt;
    LastBatch batch{last->batch, {}};
    for (const RecordLine &line : lines) {
        if (line.wentOut() && line.batch == batch.began)
            batch.numbers.append(line.number);
    }
    return batch;
}
