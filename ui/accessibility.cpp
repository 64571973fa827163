/*
 * Gives each control listed in FormLayout::accessibleTexts() its accessible name and description,
 * and keeps a status line's name in step with its text. Both paths find the entry by the control's
 * object name and pass it through nameFor, which puts the trimmed text in place of %1.
 */
#include "accessibility.h"

#include "formlayout.h"

#include <QLabel>

#include <optional>

namespace {

std::optional<AccessibleText> accessibleTextOf(const QWidget &control)
{
    // The first entry with a matching name wins; a control with no entry gives nullopt.
    for (const AccessibleText &entry : FormLayout::accessibleTexts()) {
        if (entry.control == control.objectName())
            return entry;
    }
    return std::nullopt;
}

QString nameFor(const AccessibleText &entry, const QString &text)
{
    if (!entry.name.contains(QLatin1String("%1")))
        return entry.name;
    // Example: a name "Port: %1" with the text " COM1 ready " gives "Port: COM1 ready".
    return entry.name.arg(text.trimmed());
}

} // namespace

void describeControls(QWidget &form)
{
    for (const AccessibleText &entry : FormLayout::accessibleTexts()) {
        // A listed name with no such child is skipped without notice.
        QWidget *control = form.findChild<QWidget *>(entry.control);
        if (!control)
            continue;
        control->setAccessibleName(nameFor(entry, control->property("text").toString()));
        control->setAccessibleDescription(entry.description);
    }
}

// A label with a name of its own no longer announces a new text; the new
// name is announced instead (setAccessibleName sends NameChanged).
void showText(QLabel &line, const QString &text)
{
    line.setText(text);
    const std::optional<AccessibleText> entry = accessibleTextOf(line);
    if (!entry)
        return;
    const QString name = nameFor(*entry, text);
    // An unchanged name is not set again, so it is not announced a second time.
    if (name != line.accessibleName())
        line.setAccessibleName(name);
}
