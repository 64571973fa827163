// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One line of comma-separated values as RFC 4180 has them: a field that
// holds a comma, a double quote or a line break is put in double quotes, and
// a double quote inside it is doubled.
QString joinCsvFields(const QStringList &fields);

// The fields of one line; nothing when its quotes do not pair up, as in a
// line cut short inside a quoted field.
std::optional<QStringList> splitCsvRow(QStringView line);
