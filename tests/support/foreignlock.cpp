// SPDX-License-Identifier: MIT

#include "foreignlock.h"

#include "lockfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>

// Folders are tried in the order listed; the first that is a directory both readable and writable
// wins, and none gives an empty string.
QString qtLockFolder()
{
    const QStringList folders = systemLockFolders();
    const auto usable = std::find_if(folders.cbegin(), folders.cend(), [](const QString &folder) {
        const QFileInfo info(folder);
        return info.isDir() && info.isReadable() && info.isWritable();
    });
    return usable == folders.cend() ? QString() : *usable;
}

QByteArray lockContent(LockForm form, qint64 pid)
{
    const QByteArray decimal = QByteArray::number(pid);
    switch (form) {
    // For pid 1234 this gives "1234\nsleep\n" followed by the host name and a newline.
    case LockForm::Qt: return decimal + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    // Padded on the left to ten characters, so 1234 becomes six blanks and "1234"; a longer number
    // is kept whole, not cut.
    case LockForm::Classic: return decimal.rightJustified(10, ' ') + '\n';
    case LockForm::ClassicWithName: return decimal.rightJustified(10, ' ') + " minicom root\n";
    case LockForm::Binary: {
        QByteArray bytes(4, '\0');
        // The pid is cut to 32 bits and written in the machine's own byte order.
        qToUnaligned(qint32(pid), bytes.data());
        return bytes;
    }
    case LockForm::Garbage: return "locked by hand\n";
    case LockForm::Empty: return {};
    }
    return {};
}

ForeignLock::ForeignLock(const QString &device, const QByteArray &content)
    : m_file(QDir(qtLockFolder()).filePath(lockFileName(device)))
    , m_content(content)
{
    // The device was made just now, so a lock already there for its name is
    // one that an earlier program, killed with its port open, left behind.
    QFile write(m_file);
    // A lock that cannot be written is not reported; the test then finds no lock file.
    if (write.open(QIODevice::WriteOnly | QIODevice::Truncate))
        write.write(m_content);
}

ForeignLock::~ForeignLock()
{
    // Removed whatever it holds by then, including a lock the program may have written over it.
    QFile::remove(m_file);
}
