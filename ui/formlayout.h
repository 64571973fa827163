#pragma once

#include <QColor>
#include <QLine>
#include <QList>
#include <QRect>
#include <QString>

// The fixed window: every panel and control with its place, text, colour and
// font. Places are pixels inside the parent panel's border.

namespace Colours {
inline const QColor background{0xC0, 0xC0, 0xFF};
inline const QColor heading{0xFF, 0x00, 0xFF};
inline const QColor portStatus{0x00, 0x00, 0xC0};
inline const QColor normal{0x00, 0x00, 0xFF};
inline const QColor warning{0xFF, 0x00, 0x00};
inline const QColor instructionsHeading{0xC0, 0x00, 0xC0};
inline const QColor portClosed{0xFF, 0xC0, 0xC0};
inline const QColor portOpen{0x80, 0xFF, 0x80};
inline const QColor line{0x00, 0xFF, 0x00};
} // namespace Colours

namespace Fonts {
inline const QString song = QStringLiteral("宋体");
inline const QString xingkai = QStringLiteral("华文行楷");
inline const QString lishu = QStringLiteral("隶书");
} // namespace Fonts

struct FontChoice {
    QString family; // empty: the window's default font
    qreal pointSize = 0;
    bool bold = false;
};

enum class Border { None, Sunken };

struct PanelLayout {
    QString name;
    QString parent; // empty: the window itself
    QRect geometry;
    Border border = Border::None;
};

enum class ControlKind { Label, NumberBox, Button, ColourButton };

enum class TextFlow {
    Wrapped, // left-aligned, wrapped at the control's width
    Centred, // centred, and wrapped where it is a label
    OneLine, // left-aligned on one line, cut at the edge
};

struct ControlLayout {
    QString name;
    QString panel;
    ControlKind kind = ControlKind::Label;
    QRect geometry;
    QString text;
    QColor colour; // text colour of labels, face colour of colour buttons
    FontChoice font;
    TextFlow flow = TextFlow::Wrapped;
    QString toolTip;
};

struct LineLayout {
    QString name;
    QString panel;
    QLine line;
    int width = 1;
    QColor colour;
};

// What assistive technology says of a control. An empty name leaves the
// control known by its own text, as Qt has it; "%1" in a name stands for that
// text, on the lines that tell how things stand.
struct AccessibleText {
    QString control;
    QString name;
    QString description;
};

namespace FormLayout {
constexpr int ClientWidth = 515;
constexpr int ClientHeight = 393;
constexpr int NumberBoxMaxLength = 3;

QList<PanelLayout> panels();
QList<ControlLayout> controls();
LineLayout line();
// The keyboard's way through the controls that take the focus.
QStringList tabOrder();
QList<AccessibleText> accessibleTexts();
} // namespace FormLayout
