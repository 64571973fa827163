/*
 * Turns one send into a line of the record and a line back into a send. Writing builds the fields
 * in recordFields: a send with a batch tag is written as version 2 with eleven fields, one without
 * as version 1 with nine. Reading splits the line, accepts it only when its field count and first
 * field name the same version, and hands the fields to lineOf. lineOf rebuilds the send and checks
 * its fields against each other. The tables of result words serve both directions, so a line that
 * is written reads back as the same send.
 */
#include "recordline.h"

#include "addressframe.h"
#include "csvline.h"
#include "numberentry.h"
#include "sentbatch.h"

#include <QStringList>

#include <array>

namespace {

const QString headerText1 = QStringLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因");
const QString headerText = headerText1 + QStringLiteral(",批次标记,批次序号");
// Columns1 is also the index of the tag field on a version 2 line, and Columns1 + 1 the index of
// its place.
constexpr int Columns1 = 9;
constexpr int Columns = Columns1 + 2;

const std::array<std::pair<SendResult, QString>, 3> resultTexts = {{
    {SendResult::Sent, QStringLiteral("已发送")},
    {SendResult::Repeated, QStringLiteral("重复")},
    {SendResult::Failed, QStringLiteral("发送失败")},
}};

// A result missing from the table is written as empty text, and resultOf refuses empty text when
// the line is read.
QString resultText(SendResult result)
{
    for (const auto &[known, text] : resultTexts) {
        if (known == result)
            return text;
    }
    return {};
}

std::optional<SendResult> resultOf(const QString &text)
{
    for (const auto &[result, known] : resultTexts) {
        if (known == text)
            return result;
    }
    return std::nullopt;
}

// ISO 8601 with the offset from UTC, to the millisecond.
QString timeText(const QDateTime &time)
{
    // Converting to the time's own offset makes the written text carry that offset; timeOf refuses
    // a time without one.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// A time without an offset would be ambiguous; it is not one of ours.
std::optional<QDateTime> timeOf(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Text without an offset parses as local time, and such a line is refused.
    if (!time.isValid() || time.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return time;
}

QString frameText(const QByteArray &frame)
{
    // Upper-case hex pairs with spaces between them; the bytes 0x0A and 0xFF give "0A FF".
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

QString oneLine(QString field)
{
    // A field that held CR or LF would split one send over two lines, so both become spaces.
    return field.replace(u'\r', u' ').replace(u'\n', u' ');
}

// The fields after the version, checked against each other: the frame is the
// number's, and only a failed send has a reason. A line of version 2 has a
// tag, and a place in its batch exactly when the number went out.
std::optional<RecordLine> lineOf(const QStringList &fields)
{
    // parseRecordLine has already made sure there are nine or eleven fields, so the indices up to
    // 8 exist.
    RecordLine line;
    const std::optional<QDateTime> time = timeOf(fields[1]);
    const std::optional<QDateTime> batch = timeOf(fields[2]);
    const std::optional<quint8> number = parseSpeakerNumber(fields[5]);
    const std::optional<SendResult> result = resultOf(fields[7]);
    if (!time || !batch || !number || !isValidAddress(*number) || !result)
        return std::nullopt;
    line.time = *time;
    // value() gives an empty tag on a nine-field line, so a version 1 line reads back untagged.
    line.batch = {*batch, fields.value(Columns1)};
    line.port = fields[3];
    line.device = fields[4];
    line.number = *number;
    // The frame is rebuilt from the number and its text is compared with the frame field below, so
    // a line whose frame is not its number's is refused.
    line.frame = buildAddressFrame(*number);
    line.result = *result;
    line.reason = fields[8];
    const bool portKnown = line.port == u"COM1" || line.port == u"COM2";
    const bool reasonFits = line.reason.isEmpty() == line.wentOut();
    if (!portKnown || fields[6] != frameText(line.frame) || !reasonFits)
        return std::nullopt;
    if (fields.size() == Columns1)
        return line;
    const QString &place = fields[Columns1 + 1];
    // toInt gives 0 for text that is not a number. The round trip then refuses forms such as
    // "007", because 7 is written back as "7".
    line.place = place.toInt();
    const bool placeFits =
        line.wentOut() ? line.place >= 1 && line.place <= SentBatch::Size && place == QString::number(line.place)
                       : place.isEmpty();
    if (line.batch.tag.isEmpty() || !placeFits)
        return std::nullopt;
    return line;
}

} // namespace

// The place is compared too, so a version 1 line (place 0) and the same send with a place are not
// equal.
bool RecordLine::operator==(const RecordLine &other) const
{
    return time == other.time && batch == other.batch && port == other.port && device == other.device
           && number == other.number && frame == other.frame && result == other.result && reason == other.reason
           && place == other.place;
}

QByteArray RecordFormat::header()
{
    // Only the current header is written; isRecordHeader also knows the version 1 header.
    return headerText.toUtf8() + "\r\n";
}

QString RecordFormat::reasonText(SendFailure failure)
{
    switch (failure) {
    case SendFailure::PortLost: return QStringLiteral("串口已断开");
    case SendFailure::NotTaken: return QStringLiteral("串口没有及时接收数据");
    }
    // Any value outside the two cases gives an empty reason.
    return {};
}

QStringList recordFields(const RecordLine &line)
{
    const bool tagged = !line.batch.tag.isEmpty();
    // With no tag, the tag and the place are left off and the line says version 1. A place of 0 is
    // written as an empty field, which is what lineOf requires of a failed send.
    QStringList fields = {QString::number(tagged ? RecordFormat::Version : 1),
                          timeText(line.time),
                          timeText(line.batch.began),
                          oneLine(line.port),
                          oneLine(line.device),
                          QString::number(line.number),
                          frameText(line.frame),
                          resultText(line.result),
                          oneLine(line.reason)};
    if (tagged)
        fields << oneLine(line.batch.tag) << (line.place > 0 ? QString::number(line.place) : QString());
    return fields;
}

QByteArray formatRecordLine(const RecordLine &line)
{
    return joinCsvFields(recordFields(line)).toUtf8() + "\r\n";
}

std::optional<RecordLine> parseRecordLine(QStringView text)
{
    const std::optional<QStringList> fields = splitCsvLine(text);
    if (!fields)
        return std::nullopt;
    // Both the field count and the version field must agree: an eleven-field line whose first
    // field is "1" is refused.
    const bool version1 = fields->size() == Columns1 && fields->constFirst() == u"1";
    const bool version2 = fields->size() == Columns && fields->constFirst() == QString::number(RecordFormat::Version);
    if (!version1 && !version2)
        return std::nullopt;
    return lineOf(*fields);
}

bool isRecordHeader(QStringView text)
{
    // A file begun under version 1 keeps its old header, which must still be passed over.
    return text == headerText || text == headerText1;
}
