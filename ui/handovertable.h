// SPDX-License-Identifier: MIT

#pragma once

#include "planprogress.h"

#include <QList>
#include <QString>
#include <QStringList>

// The plan and how far it has come, as the handover sheet lists it, on paper
// and for a spreadsheet alike: the number, location and zone of each
// loudspeaker, the plan's further columns, its state and when it was set.
struct HandoverTable {
    QStringList columns;
    QList<QStringList> rows; // one per row of the plan, in its order
};

HandoverTable handoverTable(const PlanProgress &progress);
