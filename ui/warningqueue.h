// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QString>

#include <optional>

// What one warning box says.
struct Warning {
    QString title;
    QString message;
    QString details;
};

// Keeps the warning boxes to one at a time. A warning that comes while a box
// is open waits until that box is dismissed; one that says what the open box
// or a waiting warning already says (same title and message) is dropped.
class WarningQueue
{
public:
    enum class Arrival { ShowNow, Wait, Drop };

    // ShowNow makes the warning the open one.
    Arrival arrive(const Warning &warning);
    // The open box was dismissed: the waiting warning to show next, which is
    // open from now on, or none.
    std::optional<Warning> dismissed();

private:
    bool known(const Warning &warning) const;

    std::optional<Warning> m_open;
    QList<Warning> m_waiting;
};
