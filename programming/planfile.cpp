// SPDX-License-Identifier: MIT

#include "planfile.h"

#include "csvrecords.h"
#include "numberentry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace PlanFile {

namespace {

// Header names are trimmed and compared without regard to case; the first column whose name is in
// a list takes that role.
const QStringList NumberNames = {QStringLiteral("号码"), QStringLiteral("编号"), QStringLiteral("地址"),
                                 QStringLiteral("number")};
const QStringList LocationNames = {QStringLiteral("位置"), QStringLiteral("安装位置"), QStringLiteral("location")};
const QStringList ZoneNames = {QStringLiteral("分区"), QStringLiteral("区域"), QStringLiteral("zone")};

// Line stays 0 for failures that belong to no single line.
Outcome refused(Failure::Why why, const QString &reason = {}, int line = 0)
{
    Outcome outcome;
    outcome.failure = Failure{why, reason, line};
    return outcome;
}

// A record whose quotes do not pair up has no fields and is not blank, so it is reported as left
// out rather than skipped; ",," is blank.
bool isBlank(const CsvRecord &record)
{
    return record.fields && std::all_of(record.fields->begin(), record.fields->end(), [](const QString &field) {
               return field.trimmed().isEmpty();
           });
}

// Where the header puts each kind of field.
class Columns
{
public:
    explicit Columns(const QStringList &header)
    {
        for (qsizetype column = 0; column < header.size(); ++column)
            place(column, header[column].trimmed());
    }

    bool hasNumber() const { return m_number >= 0; }
    const QStringList &extraNames() const { return m_extraNames; }

    PlanRow row(const QStringList &fields, int line) const
    {
        PlanRow row;
        row.location = field(fields, m_location);
        row.zone = field(fields, m_zone);
        for (const qsizetype column : m_extra)
            row.extra.append(field(fields, column));
        row.line = line;
        return row;
    }

    QString number(const QStringList &fields) const { return field(fields, m_number); }

private:
    static bool names(const QStringList &names, const QString &name)
    {
        return names.contains(name, Qt::CaseInsensitive);
    }

    // A short line lacks its last fields.
    static QString field(const QStringList &fields, qsizetype column)
    {
        // A role the header lacks has column -1, and a column past a short line's end gives an
        // empty string through value().
        return column < 0 ? QString() : fields.value(column).trimmed();
    }

    void place(qsizetype column, const QString &name)
    {
        // The number is checked first, and each role is taken once: in "number,number" the second
        // column becomes an extra column named "number".
        if (m_number < 0 && names(NumberNames, name)) {
            m_number = column;
        } else if (m_location < 0 && names(LocationNames, name)) {
            m_location = column;
        } else if (m_zone < 0 && names(ZoneNames, name)) {
            m_zone = column;
        } else {
            m_extra.append(column);
            m_extraNames.append(name);
        }
    }

    qsizetype m_number = -1;
    qsizetype m_location = -1;
    qsizetype m_zone = -1;
    QList<qsizetype> m_extra;
    QStringList m_extraNames;
};

bool isDecimalPoint(QChar c)
{
    return c == u'.' || c == u'\uFF0E';
}

bool isZero(QChar c)
{
    return c == u'0' || c == u'\uFF10';
}

// A spreadsheet may write a whole number as 12.0: the digits before a point
// followed by nothing but zeros.
QStringView wholePart(QStringView number)
{
    // "12.0" and "12." give "12", since all_of holds over no characters; "12.5" is kept whole and
    // later fails as not a number.
    const auto point = std::find_if(number.begin(), number.end(), isDecimalPoint);
    if (point == number.end() || !std::all_of(point + 1, number.end(), isZero))
        return number;
    return number.first(point - number.begin());
}

// The address a number's field gives, or why it gives none.
struct PlannedNumber {
    quint8 address = 0;
    std::optional<LeftOutLine::Why> fault;
};

PlannedNumber plannedNumber(QStringView number)
{
    if (number.isEmpty())
        return {0, LeftOutLine::Why::NoNumber};
    const QStringView digits = wholePart(number);
    const std::optional<quint8> parsed = parseSpeakerNumber(digits);
    // A number that parses but lies outside 1 to 127, such as 0 or 200, is out of range rather
    // than not a number.
    if (parsed)
        return isValidAddress(*parsed) ? PlannedNumber{*parsed, {}} : PlannedNumber{0, LeftOutLine::Why::OutOfRange};
    // Digits that did not parse, such as "300" or "1000", are out of range; isDigit also passes
    // Unicode digits that parseSpeakerNumber refuses, and those count as out of range too.
    const bool allDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    return {0, allDigits ? LeftOutLine::Why::OutOfRange : LeftOutLine::Why::NotANumber};
}

// Takes the lines after the header one by one.
class PlanBuilder
{
public:
    explicit PlanBuilder(const Columns &columns)
        : m_columns(columns)
    {
        m_reading.plan.extraColumns = columns.extraNames();
    }

    void take(const CsvRecord &record)
    {
        if (!record.fields) {
            m_reading.leftOut.append({record.line, LeftOutLine::Why::BadQuotes, {}, 0});
            return;
        }
        const QString number = m_columns.number(*record.fields);
        const PlannedNumber planned = plannedNumber(number);
        if (planned.fault) {
            m_reading.leftOut.append({record.line, *planned.fault, number, 0});
            return;
        }
        PlanRow row = m_columns.row(*record.fields, record.line);
        row.number = planned.address;
        // Each zone is a bus of its own, with numbers of its own.
        int &plannedOn = m_plannedOn[{row.zone, row.number}];
        if (plannedOn != 0) {
            // The left-out line records the line that first planned the number.
            m_reading.leftOut.append({record.line, LeftOutLine::Why::Duplicate, number, plannedOn});
            return;
        }
        plannedOn = record.line;
        m_reading.plan.rows.append(row);
    }

    const Reading &reading() const { return m_reading; }

private:
    // Only a reference is held, so the Columns must outlive the builder, as the local in readText
    // does.
    const Columns &m_columns;
    Reading m_reading;
    // The line each number of each zone is planned on so far.
    QHash<std::pair<QString, quint8>, int> m_plannedOn;
};

Outcome readText(const PlanText &text)
{
    const CsvRecords csv = readCsvRecords(text.text);
    // One quote left open swallows the rest of the file into a single record, so the whole file is
    // refused.
    if (csv.unendedQuoteLine != 0)
        return refused(Failure::Why::UnendedQuote, {}, csv.unendedQuoteLine);
    // Leading blank lines are skipped and the first other record is the header; a header with bad
    // quotes has no fields, reads as an empty list below, and so has no number column.
    auto record = std::find_if_not(csv.records.begin(), csv.records.end(), isBlank);
    if (record == csv.records.end())
        return refused(Failure::Why::Empty);
    const Columns columns(record->fields.value_or(QStringList()));
    if (!columns.hasNumber())
        return refused(Failure::Why::NoNumberColumn);

    PlanBuilder builder(columns);
    bool hasLines = false;
    // Blank lines are skipped without a report; a line left out still counts toward hasLines, so a
    // file whose lines are all refused is not HeaderOnly.
    for (++record; record != csv.records.end(); ++record) {
        if (isBlank(*record))
            continue;
        hasLines = true;
        builder.take(*record);
    }
    if (!hasLines)
        return refused(Failure::Why::HeaderOnly);
    Outcome outcome;
    outcome.reading = builder.reading();
    outcome.reading.encoding = text.encoding;
    return outcome;
}

Failure::Why whyNotText(PlanDecoding::Failure failure)
{
    // Every decoding failure other than Binary is reported as an unknown encoding.
    return failure == PlanDecoding::Failure::Binary ? Failure::Why::Binary : Failure::Why::UnknownEncoding;
}

} // namespace

Outcome parse(QByteArrayView bytes)
{
    // An empty file is refused before decoding, as Empty, like a file of blank lines.
    if (bytes.isEmpty())
        return refused(Failure::Why::Empty);
    const PlanDecoding decoding = decodePlan(bytes);
    if (decoding.failure)
        return refused(whyNotText(*decoding.failure));
    Outcome outcome = readText(decoding.text);
    // The two readings differ only in text beyond ASCII, which neither the
    // header's names nor the numbers are where both readings are possible.
    if (decoding.alternative && !outcome.failure)
        outcome.alternative = readText(*decoding.alternative).reading;
    return outcome;
}

Outcome read(const QString &path, qint64 sizeLimit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(Failure::Why::Unreadable, file.errorString());
    // A file's known size is checked before any of it is read.
    if (file.size() > sizeLimit)
        return refused(Failure::Why::TooLarge);
    // A device or a pipe has no size to tell beforehand.
    const QByteArray bytes = file.read(sizeLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(Failure::Why::Unreadable, file.errorString());
    // One byte beyond the limit is enough to tell a source without a known size that is too large.
    if (bytes.size() > sizeLimit)
        return refused(Failure::Why::TooLarge);
    Outcome outcome = parse(bytes);
    if (outcome.failure)
        return outcome;
    // completeBaseName drops only the last suffix: "plan.v2.csv" gives "plan.v2"; both readings
    // get the name.
    const QString name = QFileInfo(path).completeBaseName();
    outcome.reading.plan.name = name;
    if (outcome.alternative)
        outcome.alternative->plan.name = name;
    return outcome;
}

} // namespace PlanFile
