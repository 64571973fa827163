// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Windows has no pseudo-terminals: there the window's ports stand on COM
// names that no adapter has, and only the tests that open no port are built.
class AbsentPort
{
public:
    AbsentPort()
        : m_name(QStringLiteral("COM%1").arg(nextNumber()))
    {
    }

    // Named as the pseudo-terminal's, whose place it takes.
    QString slavePath() const { return m_name; }

private:
    static int nextNumber()
    {
        static int number = 200;
        return ++number;
    }

    QString m_name;
};
