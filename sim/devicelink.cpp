// SPDX-License-Identifier: MIT

#include "devicelink.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool isStaleDeviceLink(const QFileInfo &info)
{
    // A dangling link into /dev/pts is taken as one left by an earlier run. A dangling link
    // anywhere else, or a link that still works, is not.
    return info.isSymLink() && !info.exists() && info.symLinkTarget().startsWith(QLatin1String("/dev/pts/"));
}

} // namespace

DeviceLink::~DeviceLink()
{
    // Only while it is still ours: someone may have put something else there.
    if (!m_path.isEmpty() && QFileInfo(m_path).symLinkTarget() == m_device)
        QFile::remove(m_path);
}

QString DeviceLink::create(const QString &path, const QString &device)
{
    const QFileInfo existing(path);
    // exists() is false for a dangling link, so isSymLink() is checked too; without it, a dangling
    // link outside /dev/pts would be overwritten.
    if (isStaleDeviceLink(existing))
        QFile::remove(path);
    else if (existing.exists() || existing.isSymLink())
        return QStringLiteral("%1 already exists and is not a link left by an earlier run; not replacing it").arg(path);

    QFile target(device);
    if (!target.link(path))
        return QStringLiteral("cannot make the link %1: %2").arg(path, target.errorString());
    // The paths are stored only once the link is made, so after a failed create the destructor
    // removes nothing.
    m_path = path;
    m_device = device;
    return {};
}
