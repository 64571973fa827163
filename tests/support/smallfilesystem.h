// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

// A file system of its own for a test, on a folder of the test's: a tiny one
// that a few lines fill, or a read-only one. Mounting takes the right to
// (root, where the container allows it); without it, isMounted() is false
// and the test skips.
class SmallFileSystem
{
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit SmallFileSystem(qint64 bytes, Access access = Access::ReadWrite)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        const unsigned long flags = access == Access::ReadOnly ? MS_RDONLY : 0;
        m_mounted =
            m_folder.isValid()
            && ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", flags, options.constData())
                   == 0;
    }

    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }

    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // Fills what room is left with a file of its own, so that the next write
    // that needs a new block of the disk fails.
    void fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write(block.first(1)) == 1) {
        }
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};
