#include "recordline.h"

#include "addressframe.h"
#include "csvline.h"
#include "numberentry.h"

#include <QStringList>

#include <array>

namespace {

const QString headerText = QStringLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因");

const std::array<std::pair<SendResult, QString>, 3> resultTexts = {{
    {SendResult::Sent, QStringLiteral("已发送")},
    {SendResult::Repeated, QStringLiteral("重复")},
    {SendResult::Failed, QStringLiteral("发送失败")},
}};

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
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// A time without an offset would be ambiguous; it is not one of ours.
std::optional<QDateTime> timeOf(const QString &text)
{
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid() || time.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return time;
}

QString frameText(const QByteArray &frame)
{
    return QString::fromLatin1(frame.toHex(' ').toUpper());
}

QString oneLine(QString field)
{
    return field.replace(u'\r', u' ').replace(u'\n', u' ');
}

// The fields after the version, checked against each other: the frame is the
// number's, and only a failed send has a reason.
std::optional<RecordLine> lineOf(const QStringList &fields)
{
    RecordLine line;
    const std::optional<QDateTime> time = timeOf(fields[1]);
    const std::optional<QDateTime> batch = timeOf(fields[2]);
    const std::optional<quint8> number = parseSpeakerNumber(fields[5]);
    const std::optional<SendResult> result = resultOf(fields[7]);
    if (!time || !batch || !number || !isValidAddress(*number) || !result)
        return std::nullopt;
    line.time = *time;
    line.batch = *batch;
    line.port = fields[3];
    line.device = fields[4];
    line.number = *number;
    line.frame = buildAddressFrame(*number);
    line.result = *result;
    line.reason = fields[8];
    const bool portKnown = line.port == u"COM1" || line.port == u"COM2";
    const bool reasonFits = line.reason.isEmpty() == line.wentOut();
    if (!portKnown || fields[6] != frameText(line.frame) || !reasonFits)
        return std::nullopt;
    return line;
}

} // namespace

bool RecordLine::operator==(const RecordLine &other) const
{
    return time == other.time && batch == other.batch && port == other.port && device == other.device
           && number == other.number && frame == other.frame && result == other.result && reason == other.reason;
}

QByteArray RecordFormat::header()
{
    return headerText.toUtf8() + "\r\n";
}

QString RecordFormat::reasonText(SendFailure failure)
{
    switch (failure) {
    case SendFailure::PortLost: return QStringLiteral("串口已断开");
    case SendFailure::NotTaken: return QStringLiteral("串口没有及时接收数据");
    }
    return {};
}

QByteArray formatRecordLine(const RecordLine &line)
{
    const QStringList fields = {QString::number(RecordFormat::Version),
                                timeText(line.time),
                                timeText(line.batch),
                                oneLine(line.port),
                                oneLine(line.device),
                                QString::number(line.number),
                                frameText(line.frame),
                                resultText(line.result),
                                oneLine(line.reason)};
    return joinCsvFields(fields).toUtf8() + "\r\n";
}

std::optional<RecordLine> parseRecordLine(QStringView text)
{
    const std::optional<QStringList> fields = splitCsvLine(text);
    if (!fields || fields->size() != RecordFormat::Columns
        || fields->constFirst() != QString::number(RecordFormat::Version))
        return std::nullopt;
    return lineOf(*fields);
}

bool isRecordHeader(QStringView text)
{
    return text == headerText;
}
