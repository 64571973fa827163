// SPDX-License-Identifier: MIT

#pragma once

#include "filefailure.h"
#include "plan.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The plan in use, kept in the program's data folder beside the record, so
// that a source file moved or edited during the job changes nothing, and a
// restart finds the job where it was.
class PlanJob
{
public:
    struct Stored {
        Plan plan;
        // When the job began: sends before it are not this plan's.
        QDateTime since;
    };

    explicit PlanJob(const QString &folder);

    // The plan in use, if there is one and it can be read.
    std::optional<Stored> load() const;
    // The plan in use from now on; why it could not be kept, if it could
    // not. The one before stays in use then.
    std::optional<FileFailure> store(const Stored &job) const;

private:
    QString m_file;
};
