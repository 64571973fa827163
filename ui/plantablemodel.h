// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractTableModel>

#include <optional>

class PlanProgress;

// The plan's rows with how far each has come: 号码, 位置, 分区, the plan's
// further columns, 状态. The row to set next is highlighted.
class PlanTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Whether a row is still to be done, as "left" or "done", for filtering.
    static constexpr int LeftRole = Qt::UserRole;

    PlanTableModel(const PlanProgress &progress, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int stateColumn() const { return columnCount() - 1; }
    // The progress changed at this row, and the next row may have moved.
    void rowChanged(std::optional<qsizetype> row);

private:
    QVariant display(qsizetype row, int column) const;
    void refresh(std::optional<qsizetype> row);

    const PlanProgress &m_progress;
    std::optional<qsizetype> m_next;
};
