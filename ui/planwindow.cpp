// SPDX-License-Identifier: MIT

#include "planwindow.h"

#include "planprogress.h"
#include "plantablemodel.h"
#include "texts.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// The window stays a window of its own even with a parent. It keeps a reference to the progress,
// so the progress must outlive it; the table model reads the same progress.
PlanWindow::PlanWindow(const PlanProgress &progress, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_progress(progress)
    , m_model(new PlanTableModel(progress, this))
    , m_shown(new QSortFilterProxyModel(this))
    , m_count(new QLabel(this))
    , m_onlyLeft(new QCheckBox(Texts::planOnlyLeft, this))
    , m_table(new QTableView(this))
    , m_unplanned(new QLabel(this))
{
    setWindowTitle(Texts::planTitle.arg(progress.plan().name));
    m_shown->setSourceModel(m_model);
    // Only the state column's LeftRole value is matched: with the check box on, a row passes when
    // that value holds "left", and the empty string lets every row through.
    m_shown->setFilterRole(PlanTableModel::LeftRole);
    m_shown->setFilterKeyColumn(m_model->stateColumn());
    m_table->setModel(m_shown);
    m_table->setSortingEnabled(true);
    // Column -1 leaves the rows in the plan's own order until a header is clicked.
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is edited in place, so a double click or Enter only activates the row and reaches
    // choose.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_unplanned->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(m_onlyLeft);
    layout->addWidget(m_table);
    layout->addWidget(m_unplanned);

    connect(m_onlyLeft, &QCheckBox::toggled, this,
            [this](bool only) { m_shown->setFilterFixedString(only ? QStringLiteral("left") : QString()); });
    connect(m_table, &QAbstractItemView::activated, this, &PlanWindow::choose);
    // The counts are shown once here; after that only rowChanged brings them up to date.
    showCounts();
    resize(560, 480);
}

void PlanWindow::rowChanged(std::optional<qsizetype> row)
{
    // The model is told first, so the counts and the next row below are read after the table has
    // the change.
    m_model->rowChanged(row);
    showCounts();
    // The next row is a row of the model, so it is mapped through the proxy before the table
    // scrolls to it.
    if (const std::optional<qsizetype> next = m_progress.next())
        m_table->scrollTo(m_shown->mapFromSource(m_model->index(int(*next), 0)));
}

void PlanWindow::showCounts()
{
    m_count->setText(Texts::sheetCounts.arg(m_progress.setCount()).arg(m_progress.total()));
    QStringList numbers;
    // A number sent more than once shows with its sends, as "12×3" for number 12 sent three times;
    // a number sent once shows as "12". They are joined by blanks.
    for (const PlanProgress::Unplanned &sent : m_progress.unplanned())
        numbers.append(sent.repeated() ? QStringLiteral("%1×%2").arg(sent.number).arg(sent.sends)
                                       : QString::number(sent.number));
    m_unplanned->setText(numbers.isEmpty() ? QString() : Texts::planUnplanned.arg(numbers.join(u' ')));
    // With nothing unplanned, the label is hidden and takes no room.
    m_unplanned->setVisible(!numbers.isEmpty());
}

void PlanWindow::choose(const QModelIndex &index)
{
    // The index comes from the proxy; mapped back, it gives the plan's row whatever the sort or
    // the filter.
    const QModelIndex row = m_shown->mapToSource(index);
    if (row.isValid())
        Q_EMIT rowChosen(row.row());
}
