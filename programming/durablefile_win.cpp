// SPDX-License-Identifier: MIT

#include "durablefile.h"

#include <QDir>

#include <windows.h>

namespace {

FileFailure systemFailure(DWORD error)
{
    FileFailure failure;
    failure.reason = qt_error_string(int(error));
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: failure.cause = FileFailure::Cause::NoSpace; break;
    case ERROR_ACCESS_DENIED: failure.cause = FileFailure::Cause::NoPermission; break;
    case ERROR_WRITE_PROTECT: failure.cause = FileFailure::Cause::ReadOnly; break;
    default: break;
    }
    return failure;
}

FileFailure lastFailure()
{
    return systemFailure(GetLastError());
}

HANDLE handleOf(qintptr handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Windows locks byte ranges, and a locked range cannot be read through
// another handle; the copies lock one byte far past any file's end instead,
// so that reading the record is never in the way.
OVERLAPPED lockedRange()
{
    OVERLAPPED range = {};
    range.OffsetHigh = 0x7FFFFFFF;
    return range;
}

} // namespace

// Windows has no append mode that can also cut a file back: each write is
// put at the end as the lock found it, which no other copy moves meanwhile.
LockedAppend::LockedAppend(const QString &path)
    : m_handle(reinterpret_cast<qintptr>(CreateFileW(nativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)))
{
    if (handleOf(m_handle) == INVALID_HANDLE_VALUE) {
        m_handle = -1;
        m_failure = lastFailure();
        return;
    }
    OVERLAPPED range = lockedRange();
    m_failure = LockFileEx(handleOf(m_handle), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range) ? measure() : lastFailure();
}

LockedAppend::~LockedAppend()
{
    if (m_handle == -1)
        return;
    OVERLAPPED range = lockedRange();
    UnlockFileEx(handleOf(m_handle), 0, 1, 0, &range);
    CloseHandle(handleOf(m_handle));
}

std::optional<FileFailure> LockedAppend::measure()
{
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(handleOf(m_handle), &size))
        return lastFailure();
    m_size = size.QuadPart;
    char last = '\n';
    if (m_size > 0) {
        OVERLAPPED at = {};
        at.Offset = DWORD(m_size - 1);
        at.OffsetHigh = DWORD((m_size - 1) >> 32);
        DWORD read = 0;
        if (!ReadFile(handleOf(m_handle), &last, 1, &read, &at) || read != 1)
            return lastFailure();
    }
    m_endsWithLineEnd = last == '\n' || last == '\r';
    return std::nullopt;
}

std::optional<FileFailure> LockedAppend::append(QByteArrayView bytes)
{
    if (m_failure)
        return m_failure;
    LARGE_INTEGER end = {};
    end.QuadPart = m_size;
    DWORD written = 0;
    if (SetFilePointerEx(handleOf(m_handle), end, nullptr, FILE_BEGIN)
        && WriteFile(handleOf(m_handle), bytes.data(), DWORD(bytes.size()), &written, nullptr)
        && written == DWORD(bytes.size()) && FlushFileBuffers(handleOf(m_handle)))
        return std::nullopt;
    const FileFailure failure = lastFailure();
    if (SetFilePointerEx(handleOf(m_handle), end, nullptr, FILE_BEGIN) && SetEndOfFile(handleOf(m_handle)))
        FlushFileBuffers(handleOf(m_handle));
    return failure;
}

std::optional<FileFailure> makeFolder(const QString &folder)
{
    if (!CreateDirectoryW(nativePath(folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return lastFailure();
    return std::nullopt;
}

// Windows syncs no folder: flushing the file commits the file system's
// journal up to it, and with it the file's new entry.
std::optional<FileFailure> syncFolderToDisk(const QString &)
{
    return std::nullopt;
}
