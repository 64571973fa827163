// SPDX-License-Identifier: MIT

#include "controls.h"

namespace {

// findChild searches all descendants by object name; qFatal stops the whole run, naming the class
// and the name, rather than letting a test go on with a null control.
template<typename T>
T *find(const QWidget &window, const char *name)
{
    T *const found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("The window has no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

} // namespace

// Every control is looked up once, here, so the pointers are the ones the form held when the
// window was made; a control missing from the form ends the run before any test body starts.
Controls::Controls(const QWidget &window)
    : statusHeading(find<QLabel>(window, "statusHeading"))
    , portStatus(find<StatusText>(window, "portStatus"))
    , resultHeading(find<QLabel>(window, "resultHeading"))
    , resultText(find<StatusText>(window, "resultText"))
    , sentHeading(find<QLabel>(window, "sentHeading"))
    , sentList(find<SentListLabel>(window, "sentList"))
    , numberPrompt(find<QLabel>(window, "numberPrompt"))
    , numberBox(find<QLineEdit>(window, "numberBox"))
    , recountButton(find<QPushButton>(window, "recountButton"))
    , confirmButton(find<QPushButton>(window, "confirmButton"))
    , com1Button(find<ColourButton>(window, "com1Button"))
    , com2Button(find<ColourButton>(window, "com2Button"))
    , instructionsHeading(find<QLabel>(window, "instructionsHeading"))
    , instructions(find<QLabel>(window, "instructions"))
    , entryPanel(find<QWidget>(window, "entryPanel"))
    , instructionsPanel(find<QWidget>(window, "instructionsPanel"))
{
}
