// SPDX-License-Identifier: MIT

#pragma once

#include <QSettings>
#include <QString>

#include <optional>

// Why the settings could not be written.
struct SaveFailure {
    QString file;   // or, on Windows, the registry key
    QString reason; // the system's words, where it gave some
};

// After a sync: why the store's changes did not reach the disk, if they did
// not. QSettings only tells that writing failed, so the system's words come
// from trying once more to open the file for writing, the way QSettings
// does, and giving that up. A file that could not be read as settings is
// still written over, so that is no failure to keep the choice.
std::optional<SaveFailure> saveFailureOf(const QSettings &store);
