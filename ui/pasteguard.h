#pragma once

#include <QObject>

class QLineEdit;
class QMimeData;

// Paste and drop into a box with a length limit: the text comes in with the
// blanks around it trimmed, and whole or not at all. Qt would cut off what
// does not fit and keep the rest, which for a number is another number
// ("1000" becomes 100). Typing is left as it is.
class PasteGuard : public QObject
{
    Q_OBJECT

public:
    // Guards the box, which owns it.
    explicit PasteGuard(QLineEdit *box);

Q_SIGNALS:
    // Pasted or dropped text did not fit; the box kept its text.
    void refused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paste(const QString &text);
    bool drop(const QMimeData *data, const QPoint &at);
    void offerMenu(const QPoint &globalPos);

    QLineEdit *m_box;
};
