// SPDX-License-Identifier: MIT

#include "recordscan.h"

#include "spreadsheetline.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Big enough that a piece holds many lines, small enough to be read in a
// moment and to keep memory flat.
constexpr qint64 PieceSize = qint64(256) * 1024;

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Reads the lines handed to it and keeps the count of those it skips.
class Lines
{
public:
    explicit Lines(const RecordScan::Visit &visit)
        : m_visit(visit)
    {
    }

    // One line's bytes without its line end; false once the visit stops.
    bool take(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return true;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (!decoder.hasError() && isRecordHeader(text))
            return true;
        const std::optional<RecordEntry> line = decoder.hasError() ? std::nullopt : parseRecordEntry(text);
        if (!line) {
            ++m_outcome.skipped;
            return true;
        }
        m_outcome.stopped = !m_visit(*line);
        return !m_outcome.stopped;
    }

    // The first line of the file, which a byte-order mark may open: an
    // export's, given back as the record.
    bool takeFirst(QByteArrayView bytes)
    {
        if (bytes.startsWith(Utf8ByteOrderMark))
            bytes = bytes.sliced(Utf8ByteOrderMark.size());
        return take(bytes);
    }

    // The whole lines of bytes, first to last; what is after the last line
    // end is left, its end not yet read, unless the file ends there.
    // Returns where the whole lines end.
    qsizetype takeForward(QByteArrayView bytes, bool first, bool last)
    {
        qsizetype start = 0;
        for (qsizetype end = 0; end < bytes.size(); ++end) {
            if (!isLineEnd(bytes[end]))
                continue;
            if (!takeAt(bytes.sliced(start, end - start), first && start == 0))
                return end;
            start = end + 1;
        }
        if (last && start < bytes.size())
            takeAt(bytes.sliced(start), first && start == 0);
        return start;
    }

    // The whole lines of bytes, last to first; what is before the first line
    // end is left, its start not yet read, unless the file starts there.
    // Returns where the whole lines start.
    qsizetype takeBackward(QByteArrayView bytes, bool first)
    {
        qsizetype end = bytes.size();
        for (qsizetype start = end - 1; start >= 0; --start) {
            if (!isLineEnd(bytes[start]))
                continue;
            if (!take(bytes.sliced(start + 1, end - start - 1)))
                return start;
            end = start;
        }
        if (first)
            takeFirst(bytes.first(end));
        return end;
    }

    RecordScan::Outcome outcome() const { return m_outcome; }

private:
    bool takeAt(QByteArrayView bytes, bool first) { return first ? takeFirst(bytes) : take(bytes); }

    const RecordScan::Visit &m_visit;
    RecordScan::Outcome m_outcome;
};

RecordScan::Outcome failed(const QFile &file)
{
    RecordScan::Outcome outcome;
    outcome.error = file.errorString();
    return outcome;
}

} // namespace

RecordScan::Outcome RecordScan::forward(QByteArrayView bytes, const Visit &visit)
{
    Lines lines(visit);
    lines.takeForward(bytes, true, true);
    return lines.outcome();
}

RecordScan::Outcome RecordScan::forward(const QString &path, const Visit &visit, const Progress &progress)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return failed(file);
    const qint64 total = file.size();
    Lines lines(visit);
    QByteArray pending;
    bool pendingIsFirst = true;
    for (;;) {
        const QByteArray piece = file.read(PieceSize);
        if (file.error() != QFileDevice::NoError)
            return failed(file);
        const bool last = piece.isEmpty();
        pending += piece;
        const qsizetype taken = lines.takeForward(pending, pendingIsFirst, last);
        pending.remove(0, taken);
        pendingIsFirst = pendingIsFirst && taken == 0;
        if (last || lines.outcome().stopped)
            return lines.outcome();
        if (progress && !progress(file.pos(), total)) {
            Outcome stopped = lines.outcome();
            stopped.stopped = true;
            return stopped;
        }
    }
}

RecordScan::Outcome RecordScan::backward(const QString &path, const Visit &visit)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return failed(file);
    Lines lines(visit);
    QByteArray pending;
    for (qint64 at = file.size(); at > 0 && !lines.outcome().stopped;) {
        const qint64 size = std::min(at, PieceSize);
        at -= size;
        if (!file.seek(at))
            return failed(file);
        QByteArray piece = file.read(size);
        if (piece.size() != size)
            return failed(file);
        pending.prepend(piece);
        pending.truncate(lines.takeBackward(pending, at == 0));
    }
    return lines.outcome();
}
