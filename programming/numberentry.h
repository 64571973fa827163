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

// The address the box holds, if it is one that may be sent.
std::optional<quint8> sendableAddress(QStringView text);
