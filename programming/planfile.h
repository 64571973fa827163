// SPDX-License-Identifier: MIT

#pragma once

#include "plan.h"
#include "plantext.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A job's plan as the building's list of loudspeakers comes: a spreadsheet
// saved as comma-separated values. Its first line that is not empty names
// the columns; the number's column is 号码, 编号, 地址 or "number", the
// location's 位置, 安装位置 or "location", the zone's 分区, 区域 or "zone",
// in any case and with blanks around. Only the number's column must be
// there; the first column of each kind counts, and any other is kept as it
// is. Lines without fields are passed over.
namespace PlanFile {

// No plan is nearly this large; a larger file is something else.
constexpr qint64 SizeLimit = qint64(50) * 1024 * 1024;

// A line of the file that puts no loudspeaker into the plan.
struct LeftOutLine {
    enum class Why {
        NoNumber,   // its number's field is empty
        NotANumber, // text, a fraction, a sign
        OutOfRange, // a whole number, but no address: 0, 128
        Duplicate,  // an earlier line plans the same number in the same zone
        BadQuotes,  // a quote inside a field that is not quoted, or text after a closing quote
    };

    int line = 0; // the header being 1
    Why why = Why::NotANumber;
    QString number;      // the number's field as the file has it, blanks trimmed
    int earlierLine = 0; // the line that plans the number first, for a duplicate

    bool operator==(const LeftOutLine &other) const
    {
        return line == other.line && why == other.why && number == other.number && earlierLine == other.earlierLine;
    }
};

// Why a file gives no plan at all.
struct Failure {
    enum class Why {
        Unreadable,      // it could not be opened or read: reason says why
        TooLarge,        // larger than the limit, and left unread
        Empty,           // no bytes, or only empty lines
        Binary,          // no text: it holds NUL bytes
        UnknownEncoding, // text in neither UTF-8 nor GB18030
        UnendedQuote,    // a quote opens on line and never closes
        NoNumberColumn,  // the header names no column of numbers
        HeaderOnly,      // nothing follows the header
    };

    Why why = Why::Unreadable;
    QString reason; // in the system's own words, for an unreadable file
    int line = 0;   // where the unended quote opens

    bool operator==(const Failure &other) const
    {
        return why == other.why && reason == other.reason && line == other.line;
    }
};

// The plan as one encoding reads the file.
struct Reading {
    PlanEncoding encoding = PlanEncoding::Ascii;
    Plan plan;
    QList<LeftOutLine> leftOut; // in the file's order
};

struct Outcome {
    std::optional<Failure> failure; // then nothing was read
    Reading reading;
    // Where the file reads as well in UTF-8 as in GB18030 (plantext.h): the
    // reading is UTF-8's, this GB18030's, and the installer chooses.
    std::optional<Reading> alternative;
};

// The plan's name is empty.
Outcome parse(QByteArrayView bytes);
// The plan is named after the file, without its folder and suffix. A file
// larger than sizeLimit is refused before it is read.
Outcome read(const QString &path, qint64 sizeLimit = SizeLimit);

} // namespace PlanFile
