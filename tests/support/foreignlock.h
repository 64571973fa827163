// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// The forms in which serial programs write their lock files.
enum class LockForm {
    Qt,              // id, program, host: a line each
    Classic,         // the id in ten characters, padded with blanks
    ClassicWithName, // the same, followed by the program and its user
    Binary,          // the id as a 4-byte int
    Garbage,         // no id at all
    Empty,
};

// The folder where Qt's serial port writes its lock: the first of its
// folders that this process may read and write; empty if there is none.
QString qtLockFolder();

// A lock naming the process in the given form, as another program writes it.
QByteArray lockContent(LockForm form, qint64 pid);

// Another program's lock file on a device, in Qt's lock folder, as long as
// it lives.
class ForeignLock
{
public:
    ForeignLock(const QString &device, const QByteArray &content);
    ~ForeignLock();
    ForeignLock(const ForeignLock &) = delete;
    ForeignLock &operator=(const ForeignLock &) = delete;

    QString file() const { return m_file; }
    QByteArray content() const { return m_content; }

private:
    QString m_file;
    QByteArray m_content;
};
