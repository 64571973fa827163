#include "durablefile.h"

#include <QDir>

#include <windows.h>

namespace {

FileFault systemFault(DWORD error)
{
    FileFault fault;
    fault.words = qt_error_string(int(error));
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: fault.cause = FileFault::Cause::NoSpace; break;
    case ERROR_ACCESS_DENIED: fault.cause = FileFault::Cause::NoPermission; break;
    case ERROR_WRITE_PROTECT: fault.cause = FileFault::Cause::ReadOnly; break;
    default: break;
    }
    return fault;
}

FileFault lastFault()
{
    return systemFault(GetLastError());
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
        m_fault = lastFault();
        return;
    }
    OVERLAPPED range = lockedRange();
    m_fault = LockFileEx(handleOf(m_handle), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &range) ? measure() : lastFault();
}

LockedAppend::~LockedAppend()
{
    if (m_handle == -1)
        return;
    OVERLAPPED range = lockedRange();
    UnlockFileEx(handleOf(m_handle), 0, 1, 0, &range);
    CloseHandle(handleOf(m_handle));
}

std::optional<FileFault> LockedAppend::measure()
{
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(handleOf(m_handle), &size))
        return lastFault();
    m_size = size.QuadPart;
    char last = '\n';
    if (m_size > 0) {
        OVERLAPPED at = {};
        at.Offset = DWORD(m_size - 1);
        at.OffsetHigh = DWORD((m_size - 1) >> 32);
        DWORD read = 0;
        if (!ReadFile(handleOf(m_handle), &last, 1, &read, &at) || read != 1)
            return lastFault();
    }
    m_endsWithLineEnd = last == '\n' || last == '\r';
    return std::nullopt;
}

std::optional<FileFault> LockedAppend::append(QByteArrayView bytes)
{
    if (m_fault)
        return m_fault;
    LARGE_INTEGER end = {};
    end.QuadPart = m_size;
    DWORD written = 0;
    if (SetFilePointerEx(handleOf(m_handle), end, nullptr, FILE_BEGIN)
        && WriteFile(handleOf(m_handle), bytes.data(), DWORD(bytes.size()), &written, nullptr)
        && written == DWORD(bytes.size()) && FlushFileBuffers(handleOf(m_handle)))
        return std::nullopt;
    const FileFault fault = lastFault();
    if (SetFilePointerEx(handleOf(m_handle), end, nullptr, FILE_BEGIN) && SetEndOfFile(handleOf(m_handle)))
        FlushFileBuffers(handleOf(m_handle));
    return fault;
}

std::optional<FileFault> makeFolder(const QString &folder)
{
    if (!CreateDirectoryW(nativePath(folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return lastFault();
    return std::nullopt;
}

// Windows syncs no folder: flushing the file commits the file system's
// journal up to it, and with it the file's new entry.
std::optional<FileFault> syncFolderToDisk(const QString &)
{
    return std::nullopt;
}
