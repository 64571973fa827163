// SPDX-License-Identifier: MIT

#include "lockfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QtEndian>

#include <algorithm>

namespace {

// Linux never gives a process a larger id (PID_MAX_LIMIT); four bytes that
// read as more are not a binary id.
constexpr qint64 LargestPid = 4194304;

std::optional<qint64> decimalPid(const QByteArray &content)
{
    // Only the first line counts. Trimming drops the blank padding, so "   1234 prog\n" becomes
    // "1234 prog".
    const qsizetype end = content.indexOf('\n');
    const QByteArray line = (end < 0 ? content : content.left(end)).trimmed();
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    // The digits must end the line or be followed by a blank or tab: "1234 prog" gives 1234, while
    // "12ab" gives nothing.
    if (digits == 0 || (digits < line.size() && line[digits] != ' ' && line[digits] != '\t'))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = line.left(digits).toLongLong(&ok);
    // toLongLong fails on digits beyond qint64's range, and 0 names no process.
    return ok && pid > 0 ? std::optional(pid) : std::nullopt;
}

std::optional<qint64> binaryPid(const QByteArray &content)
{
    if (content.size() != 4)
        return std::nullopt;
    // The four bytes are read in host byte order from a buffer that may be unaligned.
    const qint64 pid = qFromUnaligned<qint32>(content.constData());
    return pid > 0 && pid <= LargestPid ? std::optional(pid) : std::nullopt;
}

// One that cannot be read names nobody this program could judge.
std::optional<qint64> pidInFile(const QString &path)
{
    QFile file(path);
    // At most 4096 bytes are read. A file that cannot be opened yields no id, just as an empty one
    // does.
    return file.open(QIODevice::ReadOnly) ? lockPid(file.read(4096)) : std::nullopt;
}

} // namespace

QStringList systemLockFolders()
{
#ifdef Q_OS_UNIX
    // Qt's own folders first, in its order, then those of lockdev and uucp.
    return {QStringLiteral("/var/lock"),         QStringLiteral("/etc/locks"), QStringLiteral("/var/spool/locks"),
            QStringLiteral("/var/spool/uucp"),   QStringLiteral("/tmp"),       QStringLiteral("/var/tmp"),
            QStringLiteral("/var/lock/lockdev"), QStringLiteral("/run/lock")};
#else
    return {};
#endif
}

QString lockFileName(const QString &device)
{
    QString name = device;
    const QString devices = QStringLiteral("/dev/");
    if (name.startsWith(devices))
        name.remove(0, devices.size());
    return QStringLiteral("LCK..") + name.replace(u'/', u'_');
}

std::optional<qint64> lockPid(const QByteArray &content)
{
    if (const std::optional<qint64> pid = decimalPid(content))
        return pid;
    return binaryPid(content);
}

QList<DeviceLock> deviceLocks(const QString &device, const QStringList &folders)
{
    const QString name = lockFileName(device);
    QStringList seen;
    QList<DeviceLock> locks;
    for (const QString &folder : folders) {
        // Comparing canonical paths makes a folder reached through a symlink count once. A missing
        // folder has an empty canonical path and is skipped.
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || seen.contains(real))
            continue;
        seen.append(real);
        const QString file = QDir(folder).filePath(name);
        if (QFileInfo::exists(file))
            locks.append({file, pidInFile(file)});
    }
    return locks;
}

std::optional<DeviceLock> blockingLock(const QList<DeviceLock> &locks, qint64 ownPid,
                                       const std::function<bool(qint64)> &isRunning)
{
    const auto blocks = [ownPid, &isRunning](const DeviceLock &lock) {
        // A lock naming no process blocks without isRunning being asked, and one naming this
        // process never blocks.
        return !lock.pid || (*lock.pid != ownPid && isRunning(*lock.pid));
    };
    const auto found = std::find_if(locks.cbegin(), locks.cend(), blocks);
    return found == locks.cend() ? std::nullopt : std::optional(*found);
}

bool removeIfStale(const DeviceLock &lock, const std::function<bool(qint64)> &isRunning)
{
    if (!lock.pid || isRunning(*lock.pid))
        return false;
    QLockFile guard(lock.file + QStringLiteral(".rmlock"));
    // If another program holds the guard, or the file now names a different process or none, the
    // lock stays. The guard is released when it goes out of scope.
    if (!guard.tryLock() || pidInFile(lock.file) != lock.pid)
        return false;
    return QFile::remove(lock.file);
}

qint64 lockHolder(const QString &device, const QStringList &lockFolders)
{
    for (const DeviceLock &lock : deviceLocks(device, lockFolders)) {
        // Locks naming no process are passed over, so 0 can come back even while a lock file
        // exists.
        if (lock.pid)
            return *lock.pid;
    }
    return 0;
}
