#pragma once

class QLabel;
class QString;
class QWidget;

// Assistive technology (a screen reader) knows a control by its accessible
// name and description. The lines that tell how things stand (port status,
// result, sent list) are named by what they are for together with what they
// say now; Qt announces each new name to assistive technology.

// Names and describes every control of the built form as the layout gives.
void describeControls(QWidget &form);

// Sets what one of those lines says, and so its accessible name.
void showText(QLabel &line, const QString &text);
