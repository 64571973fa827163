#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What a press of Confirm that reached the line came to.
enum class SendResult {
    Sent,     // 已发送
    Repeated, // 重复: sent, and already sent in this batch
    Failed,   // 发送失败: the frame did not go out
};

// Why a frame did not go out.
enum class SendFailure {
    PortLost, // the device went away
    NotTaken, // the line did not take the frame in time
};

// Which batch a send belongs to: when the batch began, and the tag of the
// program's run that began it, drawn at random as the run starts, so that two
// copies of the program never share a batch. Lines of format 1 have no tag.
struct BatchId {
    QDateTime began;
    QString tag;

    bool operator==(const BatchId &other) const { return began == other.began && tag == other.tag; }
    bool operator!=(const BatchId &other) const { return !(*this == other); }
};

// One send as the record keeps it: one line of its file.
struct RecordLine {
    QDateTime time; // when the frame went out, or failed to
    BatchId batch;
    QString port; // COM1 or COM2
    QString device;
    quint8 number = 0;
    QByteArray frame;
    SendResult result = SendResult::Sent;
    QString reason; // why it failed; empty unless it did
    // The number's place in its batch, 1 to 127; 0 for a send that failed,
    // and on lines of format 1, which do not say.
    int place = 0;

    bool operator==(const RecordLine &other) const;
    bool operator!=(const RecordLine &other) const { return !(*this == other); }
    // Whether the number went out and so belongs to its batch.
    bool wentOut() const { return result != SendResult::Failed; }
};

// The record's file format: UTF-8 comma-separated values with one header
// line, every line ended by CR LF, standard quoting. The first column holds
// the format's version on every line, so that lines of two versions can
// stand in one file. Version 2 adds two columns at the end, the batch's tag
// and the number's place in it, so that the columns of version 1 keep their
// places; lines without a tag are written, and read, as version 1. The words
// of the header, the results and the reasons are part of the format and so
// are never translated.
namespace RecordFormat {
constexpr int Version = 2;
// UTF-8's byte-order mark, which an export starts with for spreadsheets'
// sake; the record is read with or without it.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

// The header of the current version.
QByteArray header();
QString reasonText(SendFailure failure);
} // namespace RecordFormat

// The line's fields, as they are written.
QStringList recordFields(const RecordLine &line);
// The line with its CR LF. A field never holds a line break: one line is one
// send, and a line cut short by a power cut is the only line it spoils.
QByteArray formatRecordLine(const RecordLine &line);

// One line without its line end; nothing unless it is a whole, valid line of
// a known version.
std::optional<RecordLine> parseRecordLine(QStringView text);
bool isRecordHeader(QStringView text);
