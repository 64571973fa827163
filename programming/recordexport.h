// SPDX-License-Identifier: MIT

#pragma once

#include "recordentry.h"
#include "recordscan.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// One line of the record as a spreadsheet is to take it (spreadsheetline.h);
// the record itself keeps its fields as they are.
QByteArray exportedLine(const RecordEntry &line);

// What an export came to.
struct ExportOutcome {
    qint64 lines = 0;
    int skipped = 0; // lines of the record that could not be read, left out
    bool cancelled = false;
    QString unreadable; // why the record could not be read
    QString unwritable; // why the export could not be written
};

// Writes the record to the target as a spreadsheet opens it, Chinese intact:
// UTF-8 with a byte-order mark (Excel on a Chinese Windows reads the file as
// GBK without one), then the record's header and lines, oldest first. It
// goes a piece at a time, so that a record of years takes no more memory
// than a piece; progress is told after each piece, and the export stops when
// it returns false. The target is whole or, when anything went wrong or the
// export was stopped, as it was before: nothing is left behind.
ExportOutcome exportRecord(const QString &recordFile, const QString &target, const RecordScan::Progress &progress);
