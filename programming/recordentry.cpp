// SPDX-License-Identifier: MIT

#include "recordentry.h"

#include "addressframe.h"
#include "batch.h"
#include "csvrow.h"
#include "numberentry.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Each version's header extends the one before, as its columns are appended.
const QString headerText1 = QStringLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因");
const QString headerText2 = headerText1 + QStringLiteral(",批次标记,批次序号");
const QString headerText = headerText2 + QStringLiteral(",位置");
constexpr int Columns1 = 9;
constexpr int Columns2 = Columns1 + 2;
constexpr int Columns = Columns2 + 1;

// How many columns a line of each version has; none for a version unknown.
int columnsOf(QStringView version)
{
    if (version == u"1")
        return Columns1;
    if (version == u"2")
        return Columns2;
    if (version == u"3")
        return Columns;
    return 0;
}

int versionOf(const RecordEntry &entry)
{
    if (entry.batch.tag.isEmpty())
        return 1;
    // The oldest version that holds the entry: no tag gives 1, a tag without location 2.
    return entry.location.isEmpty() ? 2 : RecordFormat::Version;
}

struct OutcomeTexts {
    SendOutcome outcome;
    QString result;
    QString reason;
};

const QString failedResult = QStringLiteral("发送失败");
// Read and written through one table; both failed outcomes share a result and are told apart by
// their reason.
const std::array<OutcomeTexts, 4> outcomeTexts = {{
    {SendOutcome::Sent, QStringLiteral("已发送"), {}},
    {SendOutcome::Repeated, QStringLiteral("重复"), {}},
    {SendOutcome::PortLost, failedResult, QStringLiteral("串口已断开")},
    {SendOutcome::NotTaken, failedResult, QStringLiteral("串口没有及时接收数据")},
}};

const OutcomeTexts &textsOf(SendOutcome outcome)
{
    return *std::find_if(outcomeTexts.cbegin(), outcomeTexts.cend(),
                         [outcome](const OutcomeTexts &texts) { return texts.outcome == outcome; });
}

std::optional<SendOutcome> outcomeOf(const QString &result, const QString &reason)
{
    for (const OutcomeTexts &texts : outcomeTexts) {
        // Result and reason must both match, so a sent line that carries a reason is not read.
        if (texts.result == result && texts.reason == reason)
            return texts.outcome;
    }
    return std::nullopt;
}

// ISO 8601 with the offset from UTC, to the millisecond.
QString timeText(const QDateTime &time)
{
    // The instant is kept while the offset is fixed on it, so the text ends with one such as
    // +08:00.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// A time without an offset would be ambiguous; it is not one of ours.
std::optional<QDateTime> timeOf(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A LocalTime spec means the text had neither an offset nor Z.
    if (!time.isValid() || time.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return time;
}

QString frameText(const QByteArray &frame)
{
    // Bytes 0x1A and 0x2B give "1A 2B".
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

QString oneLine(QString field)
{
    return field.replace(u'\r', u' ').replace(u'\n', u' ');
}

// The fields after the version, checked against each other: the frame is the
// number's, and the reason is the result's. A line of version 2 or 3 has a
// tag, and a place in its batch exactly when the number went out.
std::optional<RecordEntry> entryOf(const QStringList &fields)
{
    RecordEntry entry;
    const std::optional<QDateTime> time = timeOf(fields[1]);
    const std::optional<QDateTime> batch = timeOf(fields[2]);
    // Fields are: 0 version, 1 time, 2 batch began, 3 port, 4 device, 5 number, 6 frame, 7 result,
    // 8 reason, 9 tag, 10 place, 11 location.
    const std::optional<quint8> number = parseSpeakerNumber(fields[5]);
    const std::optional<Port> port = portNamed(fields[3]);
    const std::optional<SendOutcome> outcome = outcomeOf(fields[7], fields[8]);
    if (!time || !batch || !number || !isValidAddress(*number) || !port || !outcome)
        return std::nullopt;
    entry.time = *time;
    // On a version 1 line of 9 fields, value gives an empty tag.
    entry.batch = {*batch, fields.value(Columns1)};
    entry.port = *port;
    entry.device = fields[4];
    entry.number = *number;
    entry.frame = buildAddressFrame(*number);
    entry.outcome = *outcome;
    // The frame is rebuilt from the number, so a line whose frame and number disagree is refused.
    if (fields[6] != frameText(entry.frame))
        return std::nullopt;
    if (fields.size() == Columns1)
        return entry;
    const QString &place = fields[Columns1 + 1];
    entry.place = place.toInt();
    // Comparing with QString::number refuses "01", "+3" and " 3", which toInt would take as valid
    // places.
    const bool placeFits = wentOut(entry.outcome)
                               ? entry.place >= 1 && entry.place <= Batch::Size && place == QString::number(entry.place)
                               : place.isEmpty();
    // A line of version 2 or 3 must carry a tag; only version 1 may lack one.
    if (entry.batch.tag.isEmpty() || !placeFits)
        return std::nullopt;
    // Empty on a version 2 line, which has no location column.
    entry.location = fields.value(Columns2);
    return entry;
}

} // namespace

bool RecordEntry::operator==(const RecordEntry &other) const
{
    return time == other.time && batch == other.batch && port == other.port && device == other.device
           && number == other.number && frame == other.frame && outcome == other.outcome && place == other.place
           && location == other.location;
}

QByteArray RecordFormat::header()
{
    return headerText.toUtf8() + "\r\n";
}

QStringList recordFields(const RecordEntry &entry)
{
    const int version = versionOf(entry);
    QStringList fields = {QString::number(version), timeText(entry.time),          timeText(entry.batch.began),
                          portName(entry.port),     oneLine(entry.device),         QString::number(entry.number),
                          frameText(entry.frame),   textsOf(entry.outcome).result, textsOf(entry.outcome).reason};
    if (version >= 2)
        fields << oneLine(entry.batch.tag) << (entry.place > 0 ? QString::number(entry.place) : QString());
    if (version >= 3)
        fields << oneLine(entry.location);
    return fields;
}

QByteArray formatRecordEntry(const RecordEntry &entry)
{
    return joinCsvFields(recordFields(entry)).toUtf8() + "\r\n";
}

std::optional<RecordEntry> parseRecordEntry(QStringView text)
{
    const std::optional<QStringList> fields = splitCsvRow(text);
    if (!fields)
        return std::nullopt;
    // The version in the first field fixes the count: an unknown version, or a field more or
    // fewer, is not read.
    if (fields->size() != columnsOf(fields->constFirst()))
        return std::nullopt;
    return entryOf(*fields);
}

bool isRecordHeader(QStringView text)
{
    // Any of the three headers is accepted, so a record begun by an older version still reads.
    return text == headerText || text == headerText2 || text == headerText1;
}
