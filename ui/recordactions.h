#pragma once

#include "filefault.h"
#include "recentbatches.h"
#include "recordexport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QProgressDialog;
class QWidget;
class SendJournal;
class SentListLabel;

// The record of every send as the installer meets it: what the sent list's
// menu does with it (exports it to a file of the installer's choice, brings
// the last batch back, opens its folder), and the warning when it could not
// take a send. What there is to show comes out through the signals.
class RecordActions : public QObject
{
    Q_OBJECT

public:
    RecordActions(SendJournal &journal, SentListLabel *list, QWidget *window);

    // Why the record did not take a send, as the journal tells it once a run.
    void tellUnrecorded(const std::optional<FileFault> &failure);

Q_SIGNALS:
    void batchRestored();
    // A line for the result line.
    void report(const QString &text);
    void warning(const QString &title, const QString &message, const QString &details);

private:
    // The names of the batches the menu offers to bring back.
    QStringList offerRestore();
    void restore(int offered);
    void exportRecord();
    void tellExported(const QString &target, const ExportOutcome &outcome);
    void openFolder();
    QString askForExportFile() const;

    SendJournal &m_journal;
    QWidget *m_window;
    // What the menu offered as it opened last.
    QList<Batch> m_offered;
    // The progress of the export running, if one is.
    QPointer<QProgressDialog> m_export;
};
