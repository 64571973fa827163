// SPDX-License-Identifier: MIT

#include "plantablemodel.h"

#include "planprogress.h"
#include "texts.h"

#include <QColor>

namespace {

// Fixed columns come first, the plan's extra columns follow from ExtraColumns and the state column
// is last: two extras take columns 3 and 4, and state is 5.
constexpr int NumberColumn = 0;
constexpr int LocationColumn = 1;
constexpr int ZoneColumn = 2;
constexpr int ExtraColumns = 3;

QString stateText(const PlanProgress::Row &row)
{
    switch (row.state) {
    case PlanProgress::State::Unset: return Texts::unsetState;
    case PlanProgress::State::Failed: return Texts::failedState;
    case PlanProgress::State::Set: break;
    }
    // A set row shows its time and, when repeated, how many sends it took.
    const QString set = Texts::planSet.arg(row.setAt.toString(Texts::planSetTime));
    return row.repeated() ? set + Texts::planSentTimes.arg(row.sends) : set;
}

} // namespace

PlanTableModel::PlanTableModel(const PlanProgress &progress, QObject *parent)
    : QAbstractTableModel(parent)
    , m_progress(progress)
    , m_next(progress.next())
{
}

int PlanTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the root has rows.
    return parent.isValid() ? 0 : int(m_progress.total());
}

int PlanTableModel::columnCount(const QModelIndex &parent) const
{
    // Three fixed columns, the extras, and one for state.
    return parent.isValid() ? 0 : ExtraColumns + int(m_progress.plan().extraColumns.size()) + 1;
}

QVariant PlanTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const qsizetype row = index.row();
    switch (role) {
    case Qt::DisplayRole: return display(row, index.column());
    // Only the next row to set is tinted.
    case Qt::BackgroundRole: return row == m_next ? QVariant(QColor(0xFF, 0xF0, 0xA0)) : QVariant();
    case LeftRole:
        // Every state other than Set counts as left, so failed rows stay in a left-only filter.
        return m_progress.rows()[row].state == PlanProgress::State::Set ? QStringLiteral("done")
                                                                        : QStringLiteral("left");
    default: return {};
    }
}

QVariant PlanTableModel::display(qsizetype row, int column) const
{
    const PlanRow &planned = m_progress.plan().rows[row];
    if (column == NumberColumn)
        return planned.number;
    if (column == LocationColumn)
        return planned.location;
    if (column == ZoneColumn)
        return planned.zone;
    if (column == stateColumn())
        return stateText(m_progress.rows()[row]);
    // value() gives an empty value when a row has fewer extras than the header has columns.
    return planned.extra.value(column - ExtraColumns);
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == NumberColumn)
        return Texts::numberColumn;
    if (section == LocationColumn)
        return Texts::locationColumn;
    if (section == ZoneColumn)
        return Texts::zoneColumn;
    if (section == stateColumn())
        return Texts::stateColumn;
    return m_progress.plan().extraColumns.value(section - ExtraColumns);
}

void PlanTableModel::rowChanged(std::optional<qsizetype> row)
{
    // The old next row is kept so its tint can be cleared after m_next moves.
    const std::optional<qsizetype> before = m_next;
    m_next = m_progress.next();
    refresh(row);
    refresh(before);
    // Three refreshes: the changed row, the row that lost the tint and the one that gained it; any
    // may be absent or the same row.
    refresh(m_next);
}

void PlanTableModel::refresh(std::optional<qsizetype> row)
{
    if (!row)
        return;
    // The whole row, state and tint together.
    Q_EMIT dataChanged(index(int(*row), 0), index(int(*row), columnCount() - 1));
}
