// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

// One record of a comma-separated file: a line, or more where a quoted field
// holds line breaks.
struct CsvRecord {
    int line = 0;                      // where it begins, the file's first being 1
    std::optional<QStringList> fields; // nothing when its quotes do not pair up (csvrow.h)
};

// A whole comma-separated file as Excel writes it.
struct CsvRecords {
    QList<CsvRecord> records; // empty lines too
    int unendedQuoteLine = 0; // where a quote opens that the file never closes; 0 when none does
};

// CR, LF and CR LF each end a line, and a last line may go without one.
CsvRecords readCsvRecords(QStringView text);
