// SPDX-License-Identifier: MIT

#include "numbervalidator.h"

#include <QLineEdit>

NumberValidator::NumberValidator(QLineEdit *box)
    : QValidator(box)
    , m_before(box->text())
{
    box->setValidator(this);
    // The box reports the refusal before it has taken the edit back.
    connect(box, &QLineEdit::inputRejected, this, [this] {
        if (m_outcome == NumberEdit::Outcome::TooLong)
            Q_EMIT tooLong();
    });
}

QValidator::State NumberValidator::validate(QString &input, int &pos) const
{
    const NumberEdit edit = editNumber(m_before, input, pos);
    m_outcome = edit.outcome;
    if (edit.outcome != NumberEdit::Outcome::Taken)
        return Invalid;
    input = edit.text;
    pos = int(edit.cursor);
    m_before = edit.text;
    return Acceptable;
}
