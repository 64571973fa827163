/*
 * Turns a settings text such as "9600,n,8,1" into LineSettings and applies those settings to a
 * QSerialPort. The text must split on commas into exactly four fields, and each trimmed field goes
 * to its own parser. If any field fails, the whole text fails. Flow control is never parsed, so it
 * keeps the struct's default.
 */
#include "linesettings.h"

#include <QList>

namespace {

std::optional<qint32> parseBaudRate(QStringView field)
{
    if (field.isEmpty())
        return std::nullopt;
    // Checking each character first refuses a sign, as in "+9600", which toInt would take.
    for (const QChar c : field) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint32 baud = field.toInt(&ok);
    // ok is false when the digits overflow qint32, for example "9999999999". A run of zeros gives
    // 0, which is refused too.
    if (!ok || baud <= 0)
        return std::nullopt;
    return baud;
}

std::optional<QSerialPort::Parity> parseParity(QStringView field)
{
    if (field.size() != 1)
        return std::nullopt;
    // Case is folded, so "N" and "n" both mean no parity.
    switch (field.front().toLower().unicode()) {
    case u'n': return QSerialPort::NoParity;
    case u'e': return QSerialPort::EvenParity;
    case u'o': return QSerialPort::OddParity;
    case u'm': return QSerialPort::MarkParity;
    case u's': return QSerialPort::SpaceParity;
    default: return std::nullopt;
    }
}

std::optional<QSerialPort::DataBits> parseDataBits(QStringView field)
{
    if (field == u"5")
        return QSerialPort::Data5;
    if (field == u"6")
        return QSerialPort::Data6;
    if (field == u"7")
        return QSerialPort::Data7;
    if (field == u"8")
        return QSerialPort::Data8;
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> parseStopBits(QStringView field)
{
    if (field == u"1")
        return QSerialPort::OneStop;
    // Only these exact texts match, so "1.0" or "2.0" is refused.
    if (field == u"1.5")
        return QSerialPort::OneAndHalfStop;
    if (field == u"2")
        return QSerialPort::TwoStop;
    return std::nullopt;
}

} // namespace

std::optional<LineSettings> parseLineSettings(QStringView text)
{
    const QList<QStringView> fields = text.split(u',');
    if (fields.size() != 4)
        return std::nullopt;

    const auto baud = parseBaudRate(fields[0].trimmed());
    const auto parity = parseParity(fields[1].trimmed());
    const auto dataBits = parseDataBits(fields[2].trimmed());
    const auto stopBits = parseStopBits(fields[3].trimmed());
    if (!baud || !parity || !dataBits || !stopBits)
        return std::nullopt;

    LineSettings settings;
    settings.baudRate = *baud;
    settings.parity = *parity;
    settings.dataBits = *dataBits;
    settings.stopBits = *stopBits;
    return settings;
}

void applyLineSettings(QSerialPort &port, const LineSettings &settings)
{
    port.setBaudRate(settings.baudRate);
    port.setParity(settings.parity);
    port.setDataBits(settings.dataBits);
    port.setStopBits(settings.stopBits);
    port.setFlowControl(settings.flowControl);
}
