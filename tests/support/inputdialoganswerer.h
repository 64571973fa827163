#pragma once

#include <QFont>
#include <QObject>
#include <QString>

// While it lives, every input dialog that opens is recorded and answered:
// with the text given, or cancelled when there is none.
class InputDialogAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit InputDialogAnswerer(const QString &answer = QString());
    ~InputDialogAnswerer() override;

    struct Dialog {
        QString title;
        QString label;
        QString text; // as the dialog offered it
        int fieldWidth = 0;
        QFont fieldFont;
    };
    QList<Dialog> dialogs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_answer;
};
