// SPDX-License-Identifier: MIT

#include "handovertable.h"

#include "texts.h"

namespace {

QString stateText(PlanProgress::State state)
{
    switch (state) {
    case PlanProgress::State::Unset: return Texts::unsetState;
    case PlanProgress::State::Set: return Texts::setState;
    case PlanProgress::State::Failed: return Texts::failedState;
    }
    return {};
}

// A plan row may have fewer further cells than the plan has columns; the
// table keeps its columns in line all the same.
QStringList extraCells(const PlanRow &row, qsizetype columns)
{
    QStringList cells = row.extra.mid(0, columns);
    while (cells.size() < columns)
        cells.append(QString());
    return cells;
}

QStringList cells(const PlanRow &row, const PlanProgress::Row &progress, qsizetype extraColumns)
{
    // The time as the record has it, in the installer's time of day then.
    const QString setAt =
        progress.state == PlanProgress::State::Set ? progress.setAt.toString(Texts::setAtFormat) : QString();
    return QStringList{QString::number(row.number), row.location, row.zone} + extraCells(row, extraColumns)
           + QStringList{stateText(progress.state), setAt};
}

} // namespace

HandoverTable handoverTable(const PlanProgress &progress)
{
    const Plan &plan = progress.plan();
    HandoverTable table;
    table.columns = QStringList{Texts::numberColumn, Texts::locationColumn, Texts::zoneColumn} + plan.extraColumns
                    + QStringList{Texts::stateColumn, Texts::setAtColumn};
    for (qsizetype i = 0; i < plan.rows.size(); ++i)
        table.rows.append(cells(plan.rows[i], progress.rows()[i], plan.extraColumns.size()));
    return table;
}
