// SPDX-License-Identifier: MIT

#pragma once

#include "colourbutton.h"
#include "sentlistlabel.h"
#include "statustext.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaType>
#include <QPushButton>

// The window's controls that tests drive and look at, found by their names in
// the form, each as the class it is used as. A control the form no longer has
// ends the run with its name, before any test could pass without it.
struct Controls {
    explicit Controls(const QWidget &window);

    QLabel *statusHeading;
    StatusText *portStatus;
    QLabel *resultHeading;
    StatusText *resultText;
    QLabel *sentHeading;
    SentListLabel *sentList;
    QLabel *numberPrompt;
    QLineEdit *numberBox;
    QPushButton *recountButton;
    QPushButton *confirmButton;
    ColourButton *com1Button;
    ColourButton *com2Button;
    QLabel *instructionsHeading;
    QLabel *instructions;
    QWidget *entryPanel;
    QWidget *instructionsPanel;
};

// A control, named in a test's table by its member above, so that a misspelt
// name does not compile.
using Control = QWidget *(*)(const Controls &);
Q_DECLARE_METATYPE(Control)
#define CONTROL(member) static_cast<Control>([](const Controls &controls) -> QWidget * { return controls.member; })
