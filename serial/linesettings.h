#pragma once

#include <QSerialPort>
#include <QStringView>

#include <optional>

struct LineSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    friend bool operator==(const LineSettings &a, const LineSettings &b)
    {
        return a.baudRate == b.baudRate && a.parity == b.parity && a.dataBits == b.dataBits && a.stopBits == b.stopBits
               && a.flowControl == b.flowControl;
    }
};

// "baud,parity,data bits,stop bits", e.g. "4800,n,8,1". Parity is one of
// n, e, o, m, s (either case); stop bits 1, 1.5 or 2; data bits 5 to 8.
std::optional<LineSettings> parseLineSettings(QStringView text);

void applyLineSettings(QSerialPort &port, const LineSettings &settings);
