#pragma once

#include <QColor>
#include <QLine>
#include <QWidget>

// A straight line combined with what lies beneath it by bitwise AND, so that
// the texture under it shows through tinted rather than being painted over.
class AndLine : public QWidget
{
    Q_OBJECT

public:
    // The line is given in the parent's coordinates.
    AndLine(const QLine &line, int width, const QColor &colour, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine m_line;
    int m_width;
    QColor m_colour;
};
