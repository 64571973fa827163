// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include <optional>

class PlanProgress;
class PlanTableModel;
class QCheckBox;
class QLabel;
class QSortFilterProxyModel;
class QTableView;

// The job's plan beside the main window: every loudspeaker with how far it
// has come, what is left at a glance, and the numbers sent that the plan
// does not hold. A row chosen by a double click or Enter is offered.
class PlanWindow : public QWidget
{
    Q_OBJECT

public:
    PlanWindow(const PlanProgress &progress, QWidget *parent = nullptr);

    // The progress changed at this row.
    void rowChanged(std::optional<qsizetype> row);

    QTableView *table() const { return m_table; }
    QCheckBox *onlyLeft() const { return m_onlyLeft; }
    QLabel *count() const { return m_count; }
    QLabel *unplanned() const { return m_unplanned; }

Q_SIGNALS:
    // Which row of the plan.
    void rowChosen(qsizetype row);

private:
    void showCounts();
    void choose(const QModelIndex &index);

    const PlanProgress &m_progress;
    PlanTableModel *m_model;
    QSortFilterProxyModel *m_shown;
    QLabel *m_count;
    QCheckBox *m_onlyLeft;
    QTableView *m_table;
    QLabel *m_unplanned;
};
