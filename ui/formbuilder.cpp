#include "formbuilder.h"

#include "accessibility.h"
#include "andline.h"
#include "colourbutton.h"
#include "formlayout.h"
#include "texturepanel.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Labels and buttons show only the program's own texts, every character of
// which the fonts it brings hold (a test sees to it), so they are drawn
// without the fallback fonts that Qt would otherwise look up for each of their
// fonts before the window first shows. The number box shows what is typed,
// and keeps them.
QFont fontFor(const ControlLayout &layout, const QFont &base)
{
    const FontChoice &choice = layout.font;
    if (choice.family.isEmpty())
        return base;
    QFont font(choice.family);
    font.setPointSizeF(choice.pointSize);
    font.setBold(choice.bold);
    if (layout.kind != ControlKind::NumberBox)
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// Return and Enter press the focused button, as Windows users expect. Qt's
// push buttons do so when they are auto-default, which outside a dialog they
// are only when asked.
void pressWithReturn(QPushButton &button)
{
    button.setAutoDefault(true);
}

QWidget *makeControl(const ControlLayout &layout, QWidget *panel)
{
    switch (layout.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(layout.text, panel);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(layout.flow != TextFlow::OneLine);
        label->setAlignment((layout.flow == TextFlow::Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        setTextColour(*label, layout.colour);
        return label;
    }
    case ControlKind::NumberBox: {
        auto *box = new QLineEdit(panel);
        box->setMaxLength(FormLayout::NumberBoxMaxLength);
        box->setAlignment(layout.flow == TextFlow::Centred ? Qt::AlignCenter : Qt::AlignLeft);
        box->setToolTip(layout.toolTip);
        return box;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(layout.text, panel);
        pressWithReturn(*button);
        return button;
    }
    case ControlKind::ColourButton: {
        auto *button = new ColourButton(panel);
        button->setText(layout.text);
        button->setFaceColour(layout.colour);
        pressWithReturn(*button);
        return button;
    }
    }
    return nullptr;
}

// A wrong name in the layout would otherwise surface as a null pointer at
// the first click, in a release build as a crash.
template<typename T>
T *required(const QHash<QString, QWidget *> &controls, const QString &name)
{
    auto *control = qobject_cast<T *>(controls.value(name));
    if (!control)
        qFatal("The window's layout has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return control;
}

} // namespace

FormControls buildForm(QWidget &form)
{
    QHash<QString, QWidget *> panels;
    for (const PanelLayout &layout : FormLayout::panels()) {
        QWidget *parent = layout.parent.isEmpty() ? &form : panels.value(layout.parent);
        auto *panel = new TexturePanel(layout.border, parent);
        panel->setObjectName(layout.name);
        panel->setGeometry(layout.geometry.translated(parent->contentsRect().topLeft()));
        panels.insert(layout.name, panel);
    }

    QHash<QString, QWidget *> controls;
    for (const ControlLayout &layout : FormLayout::controls()) {
        QWidget *panel = panels.value(layout.panel);
        QWidget *control = makeControl(layout, panel);
        control->setObjectName(layout.name);
        control->setFont(fontFor(layout, control->font()));
        control->setGeometry(layout.geometry.translated(panel->contentsRect().topLeft()));
        controls.insert(layout.name, control);
    }

    const LineLayout line = FormLayout::line();
    QWidget *linePanel = panels.value(line.panel);
    auto *andLine =
        new AndLine(line.line.translated(linePanel->contentsRect().topLeft()), line.width, line.colour, linePanel);
    andLine->setObjectName(line.name);

    const QStringList order = FormLayout::tabOrder();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(required<QWidget>(controls, order[i - 1]), required<QWidget>(controls, order[i]));
    }

    describeControls(form);

    return {
        required<QLabel>(controls, QStringLiteral("LBLCOM")),
        required<QLabel>(controls, QStringLiteral("LBLST")),
        required<QLabel>(controls, QStringLiteral("LBLNO")),
        required<QLineEdit>(controls, QStringLiteral("Text1")),
        required<ColourButton>(controls, QStringLiteral("Command1")),
        required<ColourButton>(controls, QStringLiteral("Command2")),
        required<QPushButton>(controls, QStringLiteral("CMDSURE")),
        required<QPushButton>(controls, QStringLiteral("CMDCLR")),
    };
}

void setTextColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}
