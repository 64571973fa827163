#include "durablefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::optional<QString> syncToDisk(QFileDevice &file)
{
    if (::fsync(file.handle()) != 0)
        return systemError();
    return std::nullopt;
}

// A new file's name is in its folder, which is synced on its own.
std::optional<QString> syncFolderToDisk(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return systemError();
    const bool synced = ::fsync(fd) == 0;
    const QString error = synced ? QString() : systemError();
    ::close(fd);
    if (!synced)
        return error;
    return std::nullopt;
}
