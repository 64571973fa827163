// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes. One that cannot be read reads as a note saying so, which no
// file a test expects holds: a comparison then fails and shows why.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable: ") + path.toUtf8() + ')';
}
