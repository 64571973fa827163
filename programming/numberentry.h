#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// One to three decimal digits, ASCII or full-width (as a Chinese input method
// types them), with blanks around. Anything else is not a number.
std::optional<quint8> parseSpeakerNumber(QStringView text);

constexpr int FirstAddress = 1;
constexpr int LastAddress = 127;

constexpr bool isValidAddress(int number)
{
    return number >= FirstAddress && number <= LastAddress;
}

// What a change of the number box makes of the current number: a text that
// converts replaces it, one that does not leaves it as it was; only a number
// from 1 to 127 is accepted.
struct NumberEntry {
    qint16 number = 0;
    bool accepted = false;
};

NumberEntry enterNumber(qint16 current, QStringView text);

// The address the box holds, if it is one that may be sent.
std::optional<quint8> sendableAddress(QStringView text);
