// SPDX-License-Identifier: MIT

#include "statustext.h"

StatusText::StatusText(QWidget *parent)
    : QLabel(parent)
{
}

void StatusText::setNamePattern(const QString &pattern)
{
    m_namePattern = pattern;
    nameAfter(text());
}

void StatusText::showText(const QString &text)
{
    setText(text);
    nameAfter(text);
}

void StatusText::showText(const QString &text, const QColor &colour)
{
    setTextColour(colour);
    showText(text);
}

void StatusText::setTextColour(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

// A label with a name of its own no longer announces a new text, so the new
// name is announced instead; setting the same name again would announce a
// change that is none.
void StatusText::nameAfter(const QString &text)
{
    const QString name = m_namePattern.arg(text.trimmed());
    if (name != accessibleName())
        setAccessibleName(name);
}
