// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QLineEdit;
class Batch;

// ↑ and ↓ in the number box step its number by one and leave it selected, so
// that typing still replaces it; an empty or invalid box steps up from the
// last number sent in the batch. Only these keys: Confirm never changes the
// number.
class NumberStepper : public QObject
{
    Q_OBJECT

public:
    NumberStepper(QLineEdit *box, const Batch *batch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    const Batch *m_batch;
};
