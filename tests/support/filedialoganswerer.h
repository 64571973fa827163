#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// While it lives, every file dialog that opens (Qt's own, not the desktop's)
// is recorded and answered: with the file given, or cancelled when there is
// none.
class FileDialogAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit FileDialogAnswerer(const QString &answer = QString());
    ~FileDialogAnswerer() override;

    struct Dialog {
        QString title;
        QString offered; // the file it suggested
        QStringList buttonTexts;
    };
    QList<Dialog> dialogs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_answer;
};
