#include "savefailure.h"

#include <QSaveFile>

namespace {

QString whyNotWritable(const QString &file)
{
    QSaveFile probe(file);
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
