#include "formbuilder.h"

#include "andline.h"
#include "colourbutton.h"
#include "formlayout.h"
#include "texturepanel.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFont fontFor(const FontSpec &spec, const QFont &base)
{
    if (spec.family.isEmpty())
        return base;
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    return font;
}

QWidget *makeControl(const ControlSpec &spec, QWidget *panel)
{
    switch (spec.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(spec.text, panel);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(!spec.singleLine);
        label->setAlignment((spec.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        setTextColour(*label, spec.colour);
        return label;
    }
    case ControlKind::NumberBox: {
        auto *box = new QLineEdit(panel);
        box->setMaxLength(FormLayout::NumberBoxMaxLength);
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(spec.toolTip);
        return box;
    }
    case ControlKind::Button:
        return new QPushButton(spec.text, panel);
    case ControlKind::ColourButton: {
        auto *button = new ColourButton(panel);
        button->setText(spec.text);
        button->setFaceColour(spec.colour);
        return button;
    }
    }
    return nullptr;
}

} // namespace

void buildForm(QWidget &form)
{
    QHash<QString, QWidget *> panels;
    for (const PanelSpec &spec : FormLayout::panels()) {
        QWidget *parent = spec.parent.isEmpty() ? &form : panels.value(spec.parent);
        auto *panel = new TexturePanel(spec.sunken, parent);
        panel->setObjectName(spec.name);
        panel->setGeometry(spec.geometry.translated(parent->contentsRect().topLeft()));
        panels.insert(spec.name, panel);
    }

    for (const ControlSpec &spec : FormLayout::controls()) {
        QWidget *panel = panels.value(spec.panel);
        QWidget *control = makeControl(spec, panel);
        control->setObjectName(spec.name);
        control->setFont(fontFor(spec.font, control->font()));
        control->setGeometry(spec.geometry.translated(panel->contentsRect().topLeft()));
    }

    const LineSpec line = FormLayout::line();
    QWidget *linePanel = panels.value(line.panel);
    auto *andLine = new AndLine(line.line.translated(linePanel->contentsRect().topLeft()), line.width,
                                line.colour, linePanel);
    andLine->setObjectName(line.name);

    const QStringList order = FormLayout::tabOrder();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(form.findChild<QWidget *>(order[i - 1]), form.findChild<QWidget *>(order[i]));
    }
}

void setTextColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}
