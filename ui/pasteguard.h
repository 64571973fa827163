#pragma once

#include <QObject>

class QDropEvent;
class QKeyEvent;
class QLineEdit;
class QMimeData;
class QMouseEvent;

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
    // Whether the event was a paste or a drop, and is handled.
    bool takeOver(QEvent *event);
    bool takeKey(const QKeyEvent &key);
    bool takeMiddleButton(const QMouseEvent &click);
    bool takeDrop(QDropEvent &dropped);
    void paste(const QString &text);
    bool drop(const QMimeData *data, const QPoint &at);
    void offerMenu(const QPoint &globalPos);

    QLineEdit *m_box;
};
