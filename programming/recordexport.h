#pragma once

#include "recordline.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One line of the record as a spreadsheet is to take it: a field that begins
// with =, +, -, @, a tab or a CR, which a spreadsheet would run as a formula
// (a record copied from elsewhere or edited by hand may hold one), gets an
// apostrophe before it, so that the cell is text. The record itself keeps
// the field as it is.
QByteArray exportedLine(const RecordLine &line);

// The record as a spreadsheet opens it, Chinese intact: UTF-8 with a
// byte-order mark (Excel on a Chinese Windows reads the file as GBK without
// one), then the record's header and lines, oldest first.
QByteArray exportedRecord(const QList<RecordLine> &lines);

// Writes the whole file or leaves what was there; why it could not, or
// nothing.
std::optional<QString> writeExport(const QString &path, const QByteArray &bytes);
