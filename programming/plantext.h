// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The encodings a spreadsheet program saves a plan in: Chinese Excel's "CSV"
// is GB18030 (GBK), its "CSV UTF-8" is UTF-8 after a byte-order mark, and
// other programs write UTF-8 without one.
enum class PlanEncoding {
    Ascii, // nothing beyond ASCII, which both the others read alike
    Utf8,
    Gb18030,
};

// A plan file's bytes as text in one encoding, without a byte-order mark.
struct PlanText {
    PlanEncoding encoding = PlanEncoding::Ascii;
    QString text;
};

// What a plan file's bytes read as.
struct PlanDecoding {
    // Why the bytes are not text.
    enum class Failure {
        Binary,          // they hold a NUL byte, which no text does
        UnknownEncoding, // neither UTF-8 nor GB18030 reads them
    };

    std::optional<Failure> failure;
    PlanText text;
    // Where UTF-8 and GB18030 read the bytes equally well (plantext.cpp says
    // when): text is the UTF-8 reading, this the GB18030 one, and only the
    // installer can tell which is meant.
    std::optional<PlanText> alternative;
};

PlanDecoding decodePlan(QByteArrayView bytes);
