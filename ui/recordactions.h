// SPDX-License-Identifier: MIT

#pragma once

#include "filefailure.h"
#include "recentbatches.h"
#include "recordexport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QAction;
class QMenu;
class QPoint;
class QProgressDialog;
class QWidget;
class SendRecord;
class SentListLabel;

// The sent list's menu and what it does: copies the batch's numbers, exports
// the record of every send to a file of the installer's choice, brings the
// last batch back, opens the record's folder; and the warning when the
// record could not take a send. What there is to show comes out through the
// signals.
class RecordActions : public QObject
{
    Q_OBJECT

public:
    RecordActions(SendRecord &sendRecord, SentListLabel *list, QWidget *window);

    // The sent list's menu, for others to add their entries to.
    QMenu *menu() const { return m_menu; }

    // Why the record did not take a send, as the send record tells it once a run.
    void tellUnrecorded(const std::optional<FileFailure> &failure);

Q_SIGNALS:
    void batchRestored();
    // What the result text is to say.
    void report(const QString &text);
    void warning(const QString &title, const QString &message, const QString &details);

private:
    // The entries whose state changes as the menu opens.
    struct Entries {
        QAction *copy;
        QAction *restore;
        QMenu *restoreMenu;
    };

    Entries fillMenu();
    QAction *addEntry(const QString &text);
    void showMenu(const QPoint &pos);
    // The batches the record has to bring back: one as an entry of its own,
    // several, newest first, in a menu of their own.
    void offerRestore();
    void copyNumbers();
    void restore(int offered);
    void exportRecord();
    void tellExported(const QString &target, const ExportOutcome &outcome);
    void openFolder();
    QString askForExportFile() const;

    SendRecord &m_sendRecord;
    SentListLabel *m_list;
    QWidget *m_window;
    QMenu *m_menu;
    Entries m_entries;
    // What the menu offered as it opened last.
    QList<Batch> m_offered;
    // The progress of the export running, if one is.
    QPointer<QProgressDialog> m_export;
};
