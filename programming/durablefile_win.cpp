#include "durablefile.h"

#include <io.h>
#include <windows.h>

std::optional<QString> syncToDisk(QFileDevice &file)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle))
        return QStringLiteral("FlushFileBuffers: error %1").arg(GetLastError());
    return std::nullopt;
}

// Windows syncs no folder: flushing the file commits the file system's
// journal up to it, and with it the file's new entry.
std::optional<QString> syncFolderToDisk(const QString &)
{
    return std::nullopt;
}
