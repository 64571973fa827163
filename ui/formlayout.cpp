/*
 * Holds the window's fixed layout as data: panels, controls, the one line, the tab order and the
 * accessible texts, each keyed by object name. buildForm reads the first four in that order, and
 * describeControls and showText read the last. Every name used as a panel or control here has to
 * match one defined in panels() or controls().
 */
#include "formlayout.h"

#include "texts.h"

#include <QStringList>

namespace FormLayout {

QList<PanelLayout> panels()
{
    // An empty parent name makes buildForm place the panel directly on the form.
    const QString window;
    const QString background = QStringLiteral("Picture1");
    // Order matters: buildForm looks up each parent while it goes down the list, so Picture1 must
    // come before the panels inside it. Rectangles are in the parent's contents coordinates.
    // Neighbouring panels overlap by one pixel, for example Picture4 ends at 257 where Picture5
    // starts at 256.
    return {
        {background, window, {0, 0, 513, 401}, Border::None},
        {QStringLiteral("Picture4"), background, {0, 0, 321, 257}, Border::Sunken},
        {QStringLiteral("Picture5"), background, {0, 256, 321, 97}, Border::Sunken},
        {QStringLiteral("Picture3"), background, {0, 352, 321, 41}, Border::Sunken},
        {QStringLiteral("Picture2"), background, {320, 0, 193, 393}, Border::Sunken},
    };
}

QList<ControlLayout> controls()
{
    using K = ControlKind;
    const QString status = QStringLiteral("Picture4");
    const QString entry = QStringLiteral("Picture5");
    const QString ports = QStringLiteral("Picture3");
    const QString instructions = QStringLiteral("Picture2");
    const FontChoice song12{Fonts::song, 12};
    const FontChoice song14{Fonts::song, 14.25};
    const FontChoice songButton{Fonts::song, 10.5, true};

    // One control to a line, as in a table.
    // clang-format off
    return {
        {QStringLiteral("Label5"), status, K::Label, {0, 0, 97, 25}, Texts::statusHeading, Colours::heading, song14},
        {QStringLiteral("LBLCOM"), status, K::Label, {8, 24, 297, 17}, Texts::portNotOpen, Colours::portStatus, song12},
        {QStringLiteral("Label6"), status, K::Label, {0, 48, 89, 25}, Texts::resultHeading, Colours::heading, song14},
        {QStringLiteral("LBLST"), status, K::Label, {8, 72, 281, 57}, Texts::resultInitial, Colours::normal, song12},
        {QStringLiteral("Label8"), status, K::Label, {0, 136, 105, 25}, Texts::sentHeading, Colours::heading, song12},
        {QStringLiteral("LBLNO"), status, K::Label, {0, 160, 313, 89}, QString(), Colours::warning, {}},

        // The prompt is a hair wider than its label in the substitute fonts;
        // wrapped, "126）：" would drop out of sight, on one line only the
        // colon slips under the number box.
        {QStringLiteral("Label1"), entry, K::Label, {0, 8, 217, 25}, Texts::numberPrompt, Colours::normal,
         {Fonts::xingkai, 15}, TextFlow::OneLine},
        {QStringLiteral("Text1"), entry, K::NumberBox, {208, 8, 73, 25}, QString(), QColor(), song14, TextFlow::Centred,
         Texts::numberTip},
        {QStringLiteral("CMDCLR"), entry, K::Button, {8, 56, 121, 25}, Texts::recount, QColor(), songButton},
        {QStringLiteral("CMDSURE"), entry, K::Button, {160, 56, 129, 25}, Texts::confirm, QColor(), songButton},

        {QStringLiteral("Command1"), ports, K::ColourButton, {8, 8, 121, 25}, Texts::openCom1, Colours::portClosed, song14},
        {QStringLiteral("Command2"), ports, K::ColourButton, {160, 8, 129, 25}, Texts::openCom2, Colours::portClosed, song14},

        {QStringLiteral("Label2"), instructions, K::Label, {24, 16, 145, 25}, Texts::instructionsHeading, Colours::instructionsHeading, {Fonts::lishu, 15}, TextFlow::Centred},
        {QStringLiteral("Label3"), instructions, K::Label, {16, 64, 161, 321}, Texts::instructions, Colours::normal, {Fonts::song, 10.5}},
    };
    // clang-format on
}

LineLayout line()
{
    // In Picture5's coordinates, 3 pixels thick, at y 40, between the number row (8 to 33) and the
    // buttons at 56.
    return {QStringLiteral("Line1"), QStringLiteral("Picture5"), QLine(0, 40, 296, 40), 3, Colours::line};
}

QStringList tabOrder()
{
    // Each name must be a control from controls(); buildForm ends the program on any name it
    // cannot find.
    return {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Text1"), QStringLiteral("CMDSURE"),
            QStringLiteral("CMDCLR")};
}

QList<AccessibleText> accessibleTexts()
{
    using namespace Texts::Accessible;
    // An empty name has no %1, so nameFor passes it on unchanged and the control's accessible name
    // is set to an empty string.
    const QString ownText;
    // Unlike tabOrder, a control name here that matches nothing is skipped without notice. Names
    // with %1 take the label's current text; showText renews them as the text changes.
    return {
        {QStringLiteral("Label5"), ownText, statusHeadingDescription},
        {QStringLiteral("LBLCOM"), portStatusName, portStatusDescription},
        {QStringLiteral("Label6"), ownText, resultHeadingDescription},
        {QStringLiteral("LBLST"), resultName, resultDescription},
        {QStringLiteral("Label8"), ownText, sentHeadingDescription},
        {QStringLiteral("LBLNO"), sentName, sentDescription},
        {QStringLiteral("Label1"), ownText, promptDescription},
        {QStringLiteral("Text1"), numberName, numberDescription},
        {QStringLiteral("CMDCLR"), recountName, recountDescription},
        {QStringLiteral("CMDSURE"), confirmName, confirmDescription},
        {QStringLiteral("Command1"), ownText, com1Description},
        {QStringLiteral("Command2"), ownText, com2Description},
        {QStringLiteral("Label2"), instructionsHeadingName, instructionsHeadingDescription},
        {QStringLiteral("Label3"), ownText, instructionsDescription},
    };
}

} // namespace FormLayout
