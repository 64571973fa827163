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
    if (store.status() == QSettings::NoError)
        return std::nullopt;
#ifdef Q_OS_WIN
    const bool inFile = store.format() != QSettings::NativeFormat;
#else
    const bool inFile = true;
#endif
    const QString reason =
        inFile && store.status() == QSettings::AccessError ? whyNotWritable(store.fileName()) : QString();
    return SaveFailure{store.fileName(), store.status(), reason};
}
