#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QWidget;
class SendJournal;
class SentListLabel;

// What the sent list's menu does with the record of every send: exports it
// to a file of the installer's choice, brings the last batch back, opens the
// record's folder. What there is to show comes out through the signals.
class RecordActions : public QObject
{
    Q_OBJECT

public:
    RecordActions(SendJournal &journal, SentListLabel *list, QWidget *window);

    // Why the record did not take a send, as the journal tells it once a run.
    void tellUnrecorded(const std::optional<QString> &failure);

Q_SIGNALS:
    void batchRestored();
    // A line for the result line.
    void report(const QString &text);
    void warning(const QString &title, const QString &message, const QString &details);

private:
    void restore();
    void exportRecord();
    void openFolder();
    QString askForExportFile() const;

    SendJournal &m_journal;
    QWidget *m_window;
};
