// SPDX-License-Identifier: MIT

#pragma once

#include "recordentry.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The batches of the record's last lines, read from its end: a batch's lines
// are read back only as far as its first number, which says so (its place
// in the batch is 1), so that a record of years is read no further than the
// last few batches reach. A batch of format 1 does not say, and is read back
// to the record's start.
namespace RecentBatches {

struct Found {
    // Newest first, by their last number, each as it would go on: with no
    // numbers when it ended with its 127th.
    QList<Batch> batches;
    int skipped = 0; // lines that could not be read, in what was read
    QString error;   // why the record could not be read
};

// The last batches with numbers that went out, at most count of them.
Found last(const QString &recordFile, int count);
// That batch alone; none when the record has no number of it.
Found one(const QString &recordFile, const BatchId &id);

} // namespace RecentBatches
