// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The symbolic link asked for with --link, pointing at the device for as long
// as we run. A link that an earlier run left behind (one into /dev/pts whose
// terminal is gone) is replaced; anything else at that path is left alone.
class DeviceLink
{
public:
    DeviceLink() = default;
    ~DeviceLink();
    DeviceLink(const DeviceLink &) = delete;
    DeviceLink &operator=(const DeviceLink &) = delete;

    // Returns why not, or an empty text once the link is made.
    QString create(const QString &path, const QString &device);

private:
    QString m_path;
    QString m_device;
};
