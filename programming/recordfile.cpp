#include "recordfile.h"

#include "durablefile.h"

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
std::optional<FileFault> appendLocked(const QString &path, const QByteArray &line)
{
    LockedAppend file(path);
    if (file.fault())
        return file.fault();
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

std::optional<FileFault> RecordFile::append(const QString &path, const QByteArray &line)
{
    const bool fileIsNew = !QFileInfo::exists(path);
    const QStringList missing = missingFolders(path);
    for (const QString &folder : missing) {
        if (const std::optional<FileFault> fault = makeFolder(folder))
            return fault;
    }
    const std::optional<FileFault> appended = appendLocked(path, line);
    if (appended || !fileIsNew)
        return appended;
    // The file and each folder made for it are new entries of their folders.
    QStringList gaining = missing;
    gaining.prepend(QFileInfo(missing.isEmpty() ? path : missing.constFirst()).absolutePath());
    for (const QString &folder : gaining) {
        if (const std::optional<FileFault> fault = syncFolderToDisk(folder))
            return fault;
    }
    return std::nullopt;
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
