// SPDX-License-Identifier: MIT

#include "durablefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileFailure systemFailure(int error)
{
    FileFailure failure;
    failure.reason = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case ENOSPC:
    case EDQUOT: failure.cause = FileFailure::Cause::NoSpace; break;
    case EACCES:
    case EPERM: failure.cause = FileFailure::Cause::NoPermission; break;
    case EROFS: failure.cause = FileFailure::Cause::ReadOnly; break;
    default: break;
    }
    return failure;
}

FileFailure lastFailure()
{
    return systemFailure(errno);
}

int descriptor(qintptr handle)
{
    return static_cast<int>(handle);
}

} // namespace

// O_APPEND: the system puts each write at the end as it is then, whatever
// another copy wrote meanwhile. The lock is flock's, which the other copies
// take alike; it goes with the descriptor.
LockedAppend::LockedAppend(const QString &path)
    : m_handle(::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666))
{
    if (m_handle < 0) {
        m_failure = lastFailure();
        return;
    }
    int locked = -1;
    do {
        locked = ::flock(descriptor(m_handle), LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    m_failure = locked == 0 ? measure() : lastFailure();
}

LockedAppend::~LockedAppend()
{
    if (m_handle >= 0)
        ::close(descriptor(m_handle));
}

std::optional<FileFailure> LockedAppend::measure()
{
    struct stat status = {};
    if (::fstat(descriptor(m_handle), &status) != 0)
        return lastFailure();
    m_size = status.st_size;
    char last = '\n';
    if (m_size > 0 && ::pread(descriptor(m_handle), &last, 1, m_size - 1) != 1)
        return lastFailure();
    m_endsWithLineEnd = last == '\n' || last == '\r';
    return std::nullopt;
}

std::optional<FileFailure> LockedAppend::append(QByteArrayView bytes)
{
    if (m_failure)
        return m_failure;
    // A write to a file is whole unless the disk fills up on the way; the
    // rest is written once more only to learn why.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor(m_handle), bytes.data() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    if (written == bytes.size() && ::fsync(descriptor(m_handle)) == 0)
        return std::nullopt;
    const FileFailure failure = lastFailure();
    if (::ftruncate(descriptor(m_handle), m_size) == 0)
        ::fsync(descriptor(m_handle));
    return failure;
}

std::optional<FileFailure> makeFolder(const QString &folder)
{
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
        return lastFailure();
    return std::nullopt;
}

std::optional<FileFailure> syncFolderToDisk(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lastFailure();
    const bool synced = ::fsync(fd) == 0;
    std::optional<FileFailure> failure = synced ? std::nullopt : std::optional<FileFailure>(lastFailure());
    ::close(fd);
    return failure;
}
