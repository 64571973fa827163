// SPDX-License-Identifier: MIT

#pragma once

#include "plan.h"
#include "recordentry.h"

#include <QDateTime>
#include <QList>
#include <QtGlobal>

#include <array>
#include <optional>

// How far the plan has come, as the record tells it. It is built once from
// the record, oldest entry first, and then takes each new entry as it is
// recorded, so that the progress shown is always what the record holds, after
// a crash too.
//
// Only entries at or after `since`, when the plan was first opened, count:
// sends of earlier jobs are not this plan's. An invalid `since` counts all.
//
// An entry counts for a row of the plan with its number: the one at its
// location when the entry names a location of those rows, otherwise the first
// of those rows not yet set, otherwise the first of them. A plan may hold a
// number more than once (one per line of a large building), and the record's
// older entries name no location.
//
// A row is set once a send for it went out, and stays set: a later failed
// send for it says nothing about the loudspeaker that took the earlier one.
// It failed when every send for it failed.
class PlanProgress
{
public:
    enum class State {
        Unset,
        Set,
        Failed,
    };

    struct Row {
        State state = State::Unset;
        QDateTime setAt; // the last send for it that went out
        int sends = 0;   // sends for it that went out

        bool repeated() const { return sends > 1; }
    };

    // A number that went out and that the plan does not hold.
    struct Unplanned {
        quint8 number = 0;
        int sends = 0;

        bool repeated() const { return sends > 1; }
    };

    PlanProgress(Plan plan, QDateTime since, const QList<RecordEntry> &entries = {});

    // The row the entry counted for; none for an entry before `since` or of a
    // number the plan does not hold.
    std::optional<qsizetype> apply(const RecordEntry &entry);

    const Plan &plan() const { return m_plan; }
    const QDateTime &since() const { return m_since; }
    // One per row of the plan, in its order.
    const QList<Row> &rows() const { return m_rows; }
    // In the order they were first sent.
    const QList<Unplanned> &unplanned() const { return m_unplanned; }
    qsizetype setCount() const { return m_setCount; }
    qsizetype total() const { return m_rows.size(); }

    // The row to set next: the first row not set after the row of the last
    // entry that counted, going round to the top; from the top before any
    // counted. None when every row is set.
    std::optional<qsizetype> next() const;

private:
    std::optional<qsizetype> rowFor(const RecordEntry &entry) const;
    void count(Row &row, const RecordEntry &entry);
    void countUnplanned(quint8 number);

    Plan m_plan;
    QDateTime m_since;
    QList<Row> m_rows;
    // The plan's rows with each number, in the plan's order.
    std::array<QList<qsizetype>, 256> m_rowsOf;
    QList<Unplanned> m_unplanned;
    qsizetype m_setCount = 0;
    std::optional<qsizetype> m_last;
};
