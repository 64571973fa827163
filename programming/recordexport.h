#pragma once

#include "recordline.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The record as a spreadsheet opens it, Chinese intact: UTF-8 with a
// byte-order mark (Excel on a Chinese Windows reads the file as GBK without
// one), then the record's header and lines, oldest first.
QByteArray exportedRecord(const QList<RecordLine> &lines);

// Writes the whole file or leaves what was there; why it could not, or
// nothing.
std::optional<QString> writeExport(const QString &path, const QByteArray &bytes);
