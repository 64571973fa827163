// SPDX-License-Identifier: MIT

#pragma once

#include <QSerialPort>

// How a serial line is set up: speed, character framing and flow control.
struct LineSettings {
    qint32 baudRate = 0;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
};

// The loudspeakers' control bus: 4800 baud, 8 data bits, no parity, 1 stop
// bit, no flow control. The program sends at it and the virtual loudspeaker
// listens at it.
inline constexpr LineSettings SpeakerBus{4800, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop,
                                         QSerialPort::NoFlowControl};
