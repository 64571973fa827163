// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One loudspeaker of a job's plan: the number it is to get, where it hangs,
// its zone, and the plan's further columns as the file gives them.
struct PlanRow {
    quint8 number = 0;
    QString location;
    QString zone;
    QStringList extra; // one per Plan::extraColumns, in the file's order
    int line = 0;      // the line of the file it was read from, the header being 1

    bool operator==(const PlanRow &other) const
    {
        return number == other.number && location == other.location && zone == other.zone && extra == other.extra
               && line == other.line;
    }
};

// The building's list of loudspeakers, in the order the file lists them.
struct Plan {
    QString name; // the file's name without its folder and suffix
    QStringList extraColumns;
    QList<PlanRow> rows;
};
