#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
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

// One send as the record keeps it: one line of its file.
struct RecordLine {
    QDateTime time;  // when the frame went out, or failed to
    QDateTime batch; // when its batch began
    QString port;    // COM1 or COM2
    QString device;
    quint8 number = 0;
    QByteArray frame;
    SendResult result = SendResult::Sent;
    QString reason; // why it failed; empty unless it did

    bool operator==(const RecordLine &other) const;
    bool operator!=(const RecordLine &other) const { return !(*this == other); }
    // Whether the number went out and so belongs to its batch.
    bool wentOut() const { return result != SendResult::Failed; }
};

// The record's file format, version 1: UTF-8 comma-separated values with one
// header line, every line ended by CR LF, standard quoting. The first column
// holds the format's version on every line, so that a later version can be
// told apart line by line. The words of the header, the results and the
// reasons are part of the format and so are never translated.
namespace RecordFormat {
constexpr int Version = 1;
constexpr int Columns = 9;
// UTF-8's byte-order mark, which an export starts with for spreadsheets'
// sake; the record is read with or without it.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

QByteArray header();
QString reasonText(SendFailure failure);
} // namespace RecordFormat

// The line with its CR LF. A field never holds a line break: one line is one
// send, and a line cut short by a power cut is the only line it spoils.
QByteArray formatRecordLine(const RecordLine &line);

// One line without its line end; nothing unless it is a whole, valid line of
// this version.
std::optional<RecordLine> parseRecordLine(QStringView text);
bool isRecordHeader(QStringView text);
