// SPDX-License-Identifier: MIT

#include "spreadsheetline.h"

#include "csvrow.h"

#include <QString>

namespace {

// A spreadsheet takes a cell that begins with one of these as a formula, or
// as the start of one.
const QString formulaStarts = QStringLiteral("=+-@\t\r");

QString textCell(const QString &field)
{
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        return u'\'' + field;
    return field;
}

} // namespace

QByteArray spreadsheetLine(QStringList fields)
{
    for (QString &field : fields)
        field = textCell(field);
    return joinCsvFields(fields).toUtf8() + "\r\n";
}
