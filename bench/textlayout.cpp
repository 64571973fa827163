// SPDX-License-Identifier: MIT

#include "textlayout.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace {

// One text as drawn. Its place is in the window's coordinates, and wrapped holds only for labels
// that wrap words.
struct ShownText {
    QString text;
    QFont font;
    QColor colour;
    QRect place;
    Qt::Alignment alignment;
    bool wrapped = false;
};

// Labels as they are; a button's caption as its style draws it, centred on
// one line in the button's text colour.
std::optional<ShownText> shownText(const QWidget &widget, const QWidget &window)
{
    // The place is mapped to the window, so a label later made directly on a window of the same
    // size lands on the same pixels.
    const QRect place(widget.mapTo(&window, QPoint()), widget.size());
    // The kinds are checked in this order, and widgets that are none of the three give no text.
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        return ShownText{label->text(), label->font(),      label->palette().color(QPalette::WindowText),
                         place,         label->alignment(), label->wordWrap()};
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        return ShownText{button->text(), button->font(),  button->palette().color(QPalette::ButtonText),
                         place,          Qt::AlignCenter, false};
    }
    if (const auto *box = qobject_cast<const QLineEdit *>(&widget))
        return ShownText{box->text(), box->font(),      box->palette().color(QPalette::Text),
                         place,       box->alignment(), false};
    return std::nullopt;
}

QJsonObject toJson(const ShownText &shown)
{
    // Fields are named as showTextLayout reads them, and the place is [x, y, width, height].
    return {{QStringLiteral("text"), shown.text},
            {QStringLiteral("font"), shown.font.toString()},
            {QStringLiteral("colour"), shown.colour.name()},
            {QStringLiteral("place"),
             QJsonArray{shown.place.x(), shown.place.y(), shown.place.width(), shown.place.height()}},
            {QStringLiteral("alignment"), static_cast<int>(shown.alignment)},
            {QStringLiteral("wrapped"), shown.wrapped}};
}

} // namespace

QByteArray textLayoutOf(const QWidget &window)
{
    QJsonArray texts;
    // findChildren searches all descendants, not only direct children, and does not check
    // visibility, so hidden widgets with text are written too.
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const std::optional<ShownText> shown = shownText(*widget, window);
        // Empty texts are skipped, since they would draw nothing.
        if (shown && !shown->text.isEmpty())
            texts.append(toJson(*shown));
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("title"), window.windowTitle()},
                                     {QStringLiteral("width"), window.width()},
                                     {QStringLiteral("height"), window.height()},
                                     {QStringLiteral("texts"), texts}})
        .toJson(QJsonDocument::Compact);
}

bool showTextLayout(const QByteArray &layout, QWidget &window)
{
    const QJsonObject root = QJsonDocument::fromJson(layout).object();
    // Text that is not JSON, or not a JSON object, gives an empty object and false, and so does an
    // empty object.
    if (root.isEmpty())
        return false;
    window.setWindowTitle(root.value(QStringLiteral("title")).toString());
    // The window is fixed to the real window's size so the labels keep their places.
    window.setFixedSize(root.value(QStringLiteral("width")).toInt(), root.value(QStringLiteral("height")).toInt());
    for (const QJsonValue &value : root.value(QStringLiteral("texts")).toArray()) {
        const QJsonObject shown = value.toObject();
        auto *label = new QLabel(shown.value(QStringLiteral("text")).toString(), &window);
        // Plain text, so a caption is never read as rich text and drawn differently.
        label->setTextFormat(Qt::PlainText);
        QFont font;
        // The font is read back from the string QFont::toString wrote.
        font.fromString(shown.value(QStringLiteral("font")).toString());
        label->setFont(font);
        QPalette palette = label->palette();
        // The colour name, written as "#rrggbb" by QColor::name, is parsed back.
        palette.setColor(QPalette::WindowText, QColor(shown.value(QStringLiteral("colour")).toString()));
        label->setPalette(palette);
        const QJsonArray place = shown.value(QStringLiteral("place")).toArray();
        label->setGeometry(place[0].toInt(), place[1].toInt(), place[2].toInt(), place[3].toInt());
        // The alignment flags travel as their integer value and are cast back.
        label->setAlignment(Qt::Alignment(shown.value(QStringLiteral("alignment")).toInt()));
        label->setWordWrap(shown.value(QStringLiteral("wrapped")).toBool());
    }
    return true;
}
