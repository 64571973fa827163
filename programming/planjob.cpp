// SPDX-License-Identifier: MIT

#include "planjob.h"

#include "csvrow.h"
#include "planfile.h"
#include "savefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString nameKey = QStringLiteral("plan/name");
const QString sinceKey = QStringLiteral("plan/since");
const QString rowsKey = QStringLiteral("plan/rows");

// The plan as read, in UTF-8 under a header the reader knows, whatever the
// source's encoding and spelling of the columns were.
QByteArray planBytes(const Plan &plan)
{
    QByteArray bytes;
    const QStringList header =
        QStringList{QStringLiteral("号码"), QStringLiteral("位置"), QStringLiteral("分区")} + plan.extraColumns;
    bytes += joinCsvFields(header).toUtf8() + "\r\n";
    for (const PlanRow &row : plan.rows) {
        const QStringList fields = QStringList{QString::number(row.number), row.location, row.zone} + row.extra;
        bytes += joinCsvFields(fields).toUtf8() + "\r\n";
    }
    return bytes;
}

} // namespace

// One file, written whole or not at all, so that the plan and when its job
// began never come from two different jobs.
PlanJob::PlanJob(const QString &folder)
    : m_file(QDir(folder).filePath(QStringLiteral("plan.ini")))
{
}

std::optional<PlanJob::Stored> PlanJob::load() const
{
    const QSettings job(m_file, QSettings::IniFormat);
    const QDateTime since = job.value(sinceKey).toDateTime();
    if (!since.isValid())
        return std::nullopt;
    PlanFile::Outcome read = PlanFile::parse(job.value(rowsKey).toByteArray());
    if (read.failure)
        return std::nullopt;
    read.reading.plan.name = job.value(nameKey).toString();
    return Stored{read.reading.plan, since};
}

std::optional<FileFailure> PlanJob::store(const Stored &job) const
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(nameKey, job.plan.name);
    settings.setValue(sinceKey, job.since);
    settings.setValue(rowsKey, planBytes(job.plan));
    settings.sync();
    if (const std::optional<SaveFailure> failure = saveFailureOf(settings))
        return FileFailure{FileFailure::Cause::Other, failure->reason};
    return std::nullopt;
}
