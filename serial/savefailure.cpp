// SPDX-License-Identifier: MIT

#include "savefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Where the file's folder is missing, QSettings would have to make it in the
// nearest folder that is there, and that is where writing fails: probed in
// the file's own place, the system would only say that there is no such
// folder.
QString whyNotWritable(const QString &file)
{
    QFileInfo place(file);
    while (!QFileInfo::exists(place.absolutePath()) && !place.dir().isRoot())
        place = QFileInfo(place.absolutePath());
    QSaveFile probe(place.absoluteFilePath());
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return {};
}

} // namespace

std::optional<SaveFailure> saveFailureOf(const QSettings &store)
{
    if (store.status() != QSettings::AccessError)
        return std::nullopt;
#ifdef Q_OS_WIN
    const bool inFile = store.format() != QSettings::NativeFormat;
#else
    const bool inFile = true;
#endif
    return SaveFailure{store.fileName(), inFile ? whyNotWritable(store.fileName()) : QString()};
}
