// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QWidget>

// A horizontal line as thick as the widget is high, combined with what lies
// beneath it by bitwise AND, so that the texture under it shows through
// tinted rather than being painted over. Like a pen's flat cap, each end
// stops half the thickness short of the widget's edge.
class GreenRule : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour WRITE setColour)

public:
    explicit GreenRule(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};
