// SPDX-License-Identifier: MIT

#include "systemdevice.h"

#include "lockfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <variant>

namespace {

// Qt's serial port takes a name that is no path as one in /dev.
QString systemLocation(const QString &device)
{
    if (device.startsWith(u'/') || device.startsWith(QStringLiteral("./")) || device.startsWith(QStringLiteral("../")))
        return device;
    return QStringLiteral("/dev/") + device;
}

// The real path, or why there is none (errno).
std::variant<QString, int> resolve(const QString &device)
{
    const QByteArray location = QFile::encodeName(systemLocation(device));
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(location.constData(), nullptr), &std::free);
    if (!real)
        return errno;
    return QFile::decodeName(real.get());
}

bool isRunning(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // EPERM: there, but another user's.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

PortFailure failure(const QString &device, PortFailure::Kind kind, int error)
{
    return PortFailure{device, qt_error_string(error), kind};
}

PortFailure::Kind kindOfPathError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return PortFailure::Kind::Absent;
    case ENAMETOOLONG: return PortFailure::Kind::NameTooLong;
    case EACCES: return PortFailure::Kind::AccessDenied;
    default: return PortFailure::Kind::Other;
    }
}

PortFailure heldBy(const QString &device, const DeviceLock &lock)
{
    PortFailure held{device, QString(), PortFailure::Kind::Busy, lock.pid.value_or(0)};
    if (!lock.pid)
        held.lockFile = lock.file;
    return held;
}

// Qt would take a lock without a program's name in it for a stale one and
// write over it, and call a stale one it cannot read busy, so the locks are
// judged here, before Qt sees them.
std::optional<PortFailure> lockedOut(const QString &device, const QString &real)
{
    const QList<DeviceLock> locks = deviceLocks(real, systemLockFolders());
    if (const std::optional<DeviceLock> lock = blockingLock(locks, QCoreApplication::applicationPid(), isRunning))
        return heldBy(device, *lock);
    for (const DeviceLock &lock : locks)
        removeIfStale(lock, isRunning);
    return std::nullopt;
}

} // namespace

QString realDevice(const QString &device)
{
    const std::variant<QString, int> real = resolve(device);
    if (const auto *path = std::get_if<QString>(&real))
        return *path;
    return QFileInfo(systemLocation(device)).absoluteFilePath();
}

// PATH_MAX counts the nul that ends a path. A name has at least as many bytes
// as characters, so a longer one has too many of both.
qsizetype longestDeviceName()
{
    return PATH_MAX - 1;
}

std::optional<PortFailure> checkDevice(const QString &device)
{
    const std::variant<QString, int> resolved = resolve(device);
    if (const int *error = std::get_if<int>(&resolved))
        return failure(device, kindOfPathError(*error), *error);
    const QString &real = std::get<QString>(resolved);

    struct stat status {
    };
    if (::stat(QFile::encodeName(real).constData(), &status) != 0)
        return failure(device, kindOfPathError(errno), errno);
    if (S_ISDIR(status.st_mode))
        return failure(device, PortFailure::Kind::Directory, EISDIR);
    if (!S_ISCHR(status.st_mode))
        return failure(device, PortFailure::Kind::NotSerial, ENOTTY);
    // Qt could not write the lock file and would call the device busy.
    if (QFile::encodeName(lockFileName(real)).size() > NAME_MAX)
        return failure(device, PortFailure::Kind::NameTooLong, ENAMETOOLONG);
    return lockedOut(device, real);
}
