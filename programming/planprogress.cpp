// SPDX-License-Identifier: MIT

#include "planprogress.h"

#include <algorithm>

PlanProgress::PlanProgress(Plan plan, QDateTime since, const QList<RecordEntry> &entries)
    : m_plan(std::move(plan))
    , m_since(std::move(since))
    , m_rows(m_plan.rows.size())
{
    // Every row index goes in under its number, in the plan's order, before any entry is applied.
    // rowFor relies on that order to pick the first unset row of a number; a quint8 number always
    // indexes within the 256 lists.
    for (qsizetype i = 0; i < m_plan.rows.size(); ++i)
        m_rowsOf[m_plan.rows[i].number].append(i);
    for (const RecordEntry &entry : entries)
        apply(entry);
}

std::optional<qsizetype> PlanProgress::apply(const RecordEntry &entry)
{
    // An entry timed exactly at since still counts; an invalid since lets every entry through.
    if (m_since.isValid() && entry.time < m_since)
        return std::nullopt;
    const std::optional<qsizetype> row = rowFor(entry);
    if (!row) {
        // A number with no row counts as unplanned only when its send went out, so failed sends of
        // such numbers leave no trace.
        if (wentOut(entry.outcome))
            countUnplanned(entry.number);
        return std::nullopt;
    }
    count(m_rows[*row], entry);
    // Only entries that found a row move m_last, failed sends included, and next() starts just
    // after it.
    m_last = row;
    return row;
}

std::optional<qsizetype> PlanProgress::next() const
{
    const qsizetype total = m_rows.size();
    // With 4 rows and the last entry on row 3, first is 4 and step 0 gives 4 % 4 = 0, the top; an
    // empty plan never enters the loop, so no modulo by zero.
    const qsizetype first = m_last ? *m_last + 1 : 0;
    for (qsizetype step = 0; step < total; ++step) {
        const qsizetype row = (first + step) % total;
        if (m_rows[row].state != State::Set)
            return row;
    }
    return std::nullopt;
}

std::optional<qsizetype> PlanProgress::rowFor(const RecordEntry &entry) const
{
    const QList<qsizetype> &rows = m_rowsOf[entry.number];
    if (rows.isEmpty())
        return std::nullopt;
    QList<qsizetype> there;
    if (!entry.location.isEmpty()) {
        std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(there),
                     [&](qsizetype row) { return m_plan.rows[row].location == entry.location; });
    }
    // Without a location, or when no row of the number has it, all its rows compete: rows 2 and 7
    // for number 5 give 7 once 2 is set, and 2 again once both are.
    const QList<qsizetype> &candidates = there.isEmpty() ? rows : there;
    const auto unset = std::find_if(candidates.cbegin(), candidates.cend(),
                                    [this](qsizetype row) { return m_rows[row].state != State::Set; });
    return unset != candidates.cend() ? *unset : candidates.constFirst();
}

void PlanProgress::count(Row &row, const RecordEntry &entry)
{
    if (!wentOut(entry.outcome)) {
        // A failed send marks only an unset row, so Set stays Set and Failed stays Failed.
        if (row.state == State::Unset)
            row.state = State::Failed;
        return;
    }
    // The count grows only on a row's first send that went out; repeats only raise sends.
    if (row.state != State::Set)
        ++m_setCount;
    row.state = State::Set;
    row.setAt = entry.time;
    ++row.sends;
}

void PlanProgress::countUnplanned(quint8 number)
{
    const auto known = std::find_if(m_unplanned.begin(), m_unplanned.end(),
                                    [number](const Unplanned &unplanned) { return unplanned.number == number; });
    if (known != m_unplanned.end()) {
        ++known->sends;
        return;
    }
    m_unplanned.append({number, 1});
}
