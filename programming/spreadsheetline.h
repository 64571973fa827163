// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// UTF-8's byte-order mark, which a file for spreadsheets starts with: Excel
// on a Chinese Windows reads a file without one as GBK.
constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

// The fields as one line of comma-separated values that a spreadsheet takes
// as text, with its CR LF: a field that begins with =, +, -, @, a tab or a
// CR, which a spreadsheet would run as a formula (a record copied from
// elsewhere or a plan typed by someone else may hold one), gets an apostrophe
// before it, so that the cell is text.
QByteArray spreadsheetLine(QStringList fields);
