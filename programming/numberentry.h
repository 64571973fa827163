// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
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

// The most characters the number box holds.
constexpr qsizetype NumberLength = 3;

// What the number box makes of an edit. A key brings one character, and one
// beyond the box's length is refused without a word, as a full box of any
// kind refuses it. Text that comes in at once (pasted, dropped) comes in
// with the blanks around it trimmed, and whole or not at all: cut off, a
// number would be another number ("1000" would become 100).
struct NumberEdit {
    enum class Outcome {
        Taken,
        // Nothing came in but blanks, or one key too many.
        Ignored,
        // The box has no room for it.
        TooLong,
    };

    Outcome outcome;
    // What the box holds if the edit is taken, and where its cursor stands.
    QString text;
    qsizetype cursor;
};

// The edit turned the box's text from before into after and left the cursor
// just behind what came in.
NumberEdit editNumber(QStringView before, QStringView after, qsizetype cursor);
