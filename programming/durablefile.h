#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

// What was written to an open file, and a file newly made in a folder, on the
// disk rather than only in the system's cache, so that a power cut right
// after does not lose it. Why not, or nothing.
std::optional<QString> syncToDisk(QFileDevice &file);
std::optional<QString> syncFolderToDisk(const QString &folder);
