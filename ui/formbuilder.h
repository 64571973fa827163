#pragma once

class QColor;
class QWidget;

// Creates the panels and controls of the fixed window as children of the
// form, each named as in the layout so that it can be found by name.
void buildForm(QWidget &form);

void setTextColour(QWidget &widget, const QColor &colour);
