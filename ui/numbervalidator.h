// SPDX-License-Identifier: MIT

#pragma once

#include "numberentry.h"

#include <QValidator>

class QLineEdit;

// The number box's rule for every edit (editNumber): typed, pasted, dropped
// or put in with the middle button. The box asks it before it shows a change
// and takes back what it refuses.
class NumberValidator : public QValidator
{
    Q_OBJECT

public:
    // Judges the box's edits from now on; the box owns it.
    explicit NumberValidator(QLineEdit *box);

    // Acceptable or Invalid only: the box emits returnPressed only for
    // acceptable text, and Enter is to reach the confirm button whatever the
    // box holds.
    State validate(QString &input, int &pos) const override;

Q_SIGNALS:
    // Text that came in at once did not fit; the box has kept its text.
    void tooLong();

private:
    // The box's text as last let through, where the edit judged began. The
    // box asks after every change of its text, so this follows it.
    mutable QString m_before;
    mutable NumberEdit::Outcome m_outcome = NumberEdit::Outcome::Taken;
};
