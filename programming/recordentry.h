// SPDX-License-Identifier: MIT

#pragma once

#include "batch.h"
#include "port.h"
#include "sendoutcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One send as the record keeps it: one line of its file.
struct RecordEntry {
    QDateTime time; // when the frame went out, or failed to
    BatchId batch;
    Port port = Port::Com1;
    QString device;
    quint8 number = 0;
    QByteArray frame;
    SendOutcome outcome = SendOutcome::Sent;
    // The number's place in its batch, 1 to 127; 0 for a send that failed,
    // and on lines of format 1, which do not say.
    int place = 0;
    // Where the plan put the number; empty without a plan, for a number the
    // plan does not hold, and on lines of formats 1 and 2.
    QString location;

    bool operator==(const RecordEntry &other) const;
    bool operator!=(const RecordEntry &other) const { return !(*this == other); }
};

// The record's file format: UTF-8 comma-separated values with one header
// line, every line ended by CR LF, standard quoting. The first column holds
// the format's version on every line, so that lines of two versions can
// stand in one file. An outcome is written as a result (已发送, 重复,
// 发送失败) and, for a send that failed, a reason. Each version adds columns
// at the end, so that the columns before keep their places: version 2 the
// batch's tag and the number's place in it, version 3 the location the plan
// gave the number. A line is written in the oldest version that holds it, so
// that an older copy of the program sharing the record still reads every
// line it could have written: without a tag as version 1, without a location
// as version 2. The words of the header, the results and the reasons are
// part of the format and so are never translated.
namespace RecordFormat {
constexpr int Version = 3;

// The header of the current version.
QByteArray header();
} // namespace RecordFormat

// The entry's fields, as they are written.
QStringList recordFields(const RecordEntry &entry);
// The entry as a line of the file, with its CR LF. A field never holds a line
// break: one line is one send, and a line cut short by a power cut is the
// only line it spoils.
QByteArray formatRecordEntry(const RecordEntry &entry);

// One line without its line end; nothing unless it is a whole, valid line of
// a known version.
std::optional<RecordEntry> parseRecordEntry(QStringView text);
bool isRecordHeader(QStringView text);
