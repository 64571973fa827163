#pragma once

class ColourButton;
class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls the window's handlers work with, named as in the layout.
struct FormControls {
    QLabel *LBLCOM = nullptr;
    QLabel *LBLST = nullptr;
    QLabel *LBLNO = nullptr;
    QLineEdit *Text1 = nullptr;
    ColourButton *Command1 = nullptr;
    ColourButton *Command2 = nullptr;
    QPushButton *CMDSURE = nullptr;
    QPushButton *CMDCLR = nullptr;
};

// Creates the panels and controls of the fixed window as children of the
// form, each named as in the layout. A control the handlers need that the
// layout lacks, or has of another kind, ends the program at once.
FormControls buildForm(QWidget &form);

void setTextColour(QWidget &widget, const QColor &colour);
