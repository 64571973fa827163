// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPushButton>

// A push button whose face is one flat colour, whatever the style would draw.
class ColourButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor faceColour READ faceColour WRITE setFaceColour)

public:
    explicit ColourButton(QWidget *parent = nullptr);

    QColor faceColour() const { return m_face; }
    void setFaceColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
};
