// SPDX-License-Identifier: MIT

#pragma once

#include "recordentry.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>

// The record read a piece at a time, from its start or from its end, so that
// a record of years of sends takes no more memory than a piece of it, and
// the last lines are found without reading the rest. CR, LF and CR LF each
// end a line; the header and empty lines are passed over without counting; a
// byte-order mark before the first line is allowed.
namespace RecordScan {

// Takes each line read; reading goes on while it returns true.
using Visit = std::function<bool(const RecordEntry &line)>;
// Told how many of the file's bytes are read after each piece; reading goes
// on while it returns true.
using Progress = std::function<bool(qint64 done, qint64 total)>;

struct Outcome {
    int skipped = 0;      // lines that are not whole lines of a known format
    QString error;        // why the file could not be read; no file is an empty record
    bool stopped = false; // the visit or the progress asked to stop
};

// Oldest line first.
Outcome forward(QByteArrayView bytes, const Visit &visit);
Outcome forward(const QString &path, const Visit &visit, const Progress &progress = {});
// Newest line first.
Outcome backward(const QString &path, const Visit &visit);

} // namespace RecordScan
