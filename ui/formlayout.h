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

struct FontSpec {
    QString family; // empty: the window's default font
    qreal pointSize = 0;
    bool bold = false;
};

struct PanelSpec {
    QString name;
    QString parent; // empty: the window itself
    QRect geometry;
    bool sunken = false;
};

enum class ControlKind { Label, NumberBox, Button, ColourButton };

struct ControlSpec {
    QString name;
    QString panel;
    ControlKind kind = ControlKind::Label;
    QRect geometry;
    QString text;
    QColor colour; // text colour of labels, face colour of colour buttons
    FontSpec font;
    bool centred = false;
    QString toolTip;
    bool singleLine = false; // labels wrap at their width unless set to one line
};

struct LineSpec {
    QString name;
    QString panel;
    QLine line;
    int width = 1;
    QColor colour;
};

namespace FormLayout {
constexpr int ClientWidth = 515;
constexpr int ClientHeight = 393;
constexpr int NumberBoxMaxLength = 3;

QList<PanelSpec> panels();
QList<ControlSpec> controls();
LineSpec line();
// The keyboard's way through the controls that take the focus.
QStringList tabOrder();
} // namespace FormLayout
