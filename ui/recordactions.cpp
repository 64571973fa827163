// SPDX-License-Identifier: MIT

#include "recordactions.h"

#include "exportjob.h"
#include "filechoice.h"
#include "recordfile.h"
#include "sendrecord.h"
#include "sentlistlabel.h"
#include "texts.h"

#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>

namespace {

// An export done sooner shows no progress at all.
constexpr int ProgressDelayMs = 500;

QString skippedNote(int skipped)
{
    return skipped > 0 ? Texts::linesSkipped.arg(skipped) : QString();
}

// The cause in the program's words where it has some, the system's after it.
QString reasonOf(const FileFailure &failure)
{
    switch (failure.cause) {
    case FileFailure::Cause::NoSpace: return Texts::withSystemWords.arg(Texts::noSpace, failure.reason);
    case FileFailure::Cause::NoPermission: return Texts::withSystemWords.arg(Texts::noWritePermission, failure.reason);
    case FileFailure::Cause::ReadOnly: return Texts::withSystemWords.arg(Texts::readOnlyFileSystem, failure.reason);
    case FileFailure::Cause::Other: break;
    }
    return failure.reason;
}

// "COM1 /dev/ttyUSB0，12月13日 10:32 起，3 个号码", the time as the clock of
// the computer that began the batch read then.
QString nameOf(const Batch &batch)
{
    return Texts::batchName.arg(portName(batch.port()), batch.device(), batch.id().began.toString(Texts::batchBegan))
        .arg(batch.count());
}

// Today's file in the Documents folder, which is made if the desktop has not
// made it yet; otherwise the dialog would start wherever the program did.
QString suggestedExportFile()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    const QString name = Texts::exportFileName.arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    return QDir(documents).filePath(name);
}

} // namespace

RecordActions::RecordActions(SendRecord &sendRecord, SentListLabel *list, QWidget *window)
    : QObject(window)
    , m_sendRecord(sendRecord)
    , m_list(list)
    , m_window(window)
    , m_menu(new QMenu(list))
    , m_entries(fillMenu())
{
    connect(list, &QWidget::customContextMenuRequested, this, &RecordActions::showMenu);
}

RecordActions::Entries RecordActions::fillMenu()
{
    QAction *copy = addEntry(Texts::copyNumbers);
    connect(copy, &QAction::triggered, this, &RecordActions::copyNumbers);
    connect(addEntry(Texts::exportRecord), &QAction::triggered, this, &RecordActions::exportRecord);
    QAction *restore = addEntry(QString());
    connect(restore, &QAction::triggered, this, [this] { this->restore(0); });
    QMenu *restoreMenu = m_menu->addMenu(Texts::restoreBatch);
    connect(addEntry(Texts::openRecordFolder), &QAction::triggered, this, &RecordActions::openFolder);
    return {copy, restore, restoreMenu};
}

QAction *RecordActions::addEntry(const QString &text)
{
    auto *action = new QAction(text, this);
    m_menu->addAction(action);
    return action;
}

// Whether there is a batch to bring back is read from the record as the menu
// opens, not at start, where it would cost every start its time.
void RecordActions::showMenu(const QPoint &pos)
{
    m_entries.copy->setEnabled(m_sendRecord.batch().count() > 0);
    offerRestore();
    m_menu->popup(m_list->mapToGlobal(pos));
}

void RecordActions::tellUnrecorded(const std::optional<FileFailure> &failure)
{
    if (failure)
        Q_EMIT warning(Texts::systemTitle, Texts::recordNotWritten,
                       Texts::fileAndReason(m_sendRecord.recordFile(), reasonOf(*failure)));
}

void RecordActions::offerRestore()
{
    m_offered = m_sendRecord.restorable();
    const qsizetype count = m_offered.size();
    m_entries.restore->setVisible(count == 1);
    if (count == 1)
        m_entries.restore->setText(Texts::restoreNamedBatch.arg(nameOf(m_offered.constFirst())));
    m_entries.restoreMenu->menuAction()->setVisible(count > 1);
    m_entries.restoreMenu->clear();
    for (int batch = 0; batch < count; ++batch) {
        connect(m_entries.restoreMenu->addAction(nameOf(m_offered[batch])), &QAction::triggered, this,
                [this, batch] { restore(batch); });
    }
}

void RecordActions::copyNumbers()
{
    QGuiApplication::clipboard()->setText(m_sendRecord.batch().copyText());
}

void RecordActions::restore(int offered)
{
    if (offered < 0 || offered >= m_offered.size())
        return;
    const RecentBatches::Found restored = m_sendRecord.restore(m_offered[offered].id());
    if (restored.batches.isEmpty())
        return;
    Q_EMIT batchRestored();
    Q_EMIT report(Texts::batchRestored.arg(nameOf(restored.batches.constFirst())) + skippedNote(restored.skipped));
}

// The export runs on a thread of its own, and the window goes on meanwhile;
// the progress shows once it takes a while, and can be cancelled. One
// export at a time: asked for again, the progress of the one running shows.
void RecordActions::exportRecord()
{
    if (m_export) {
        m_export->show();
        m_export->activateWindow();
        return;
    }
    const QString target = askForExportFile();
    if (target.isEmpty())
        return;
    auto *job = new ExportJob(m_sendRecord.recordFile(), target, this);
    m_export = new QProgressDialog(m_window);
    m_export->setWindowTitle(Texts::exportTitle);
    m_export->setLabelText(Texts::exporting);
    m_export->setRange(0, ExportJob::Steps);
    m_export->setMinimumDuration(ProgressDelayMs);
    // From now on: it shows once the delay has passed.
    m_export->setValue(0);
    connect(job, &ExportJob::progressed, m_export, &QProgressDialog::setValue);
    connect(m_export, &QProgressDialog::canceled, job, &ExportJob::cancel);
    connect(job, &ExportJob::finished, this, [this, job, target](const ExportOutcome &outcome) {
        m_export->deleteLater();
        m_export.clear();
        job->deleteLater();
        tellExported(target, outcome);
    });
    job->start();
}

void RecordActions::tellExported(const QString &target, const ExportOutcome &outcome)
{
    if (outcome.cancelled)
        Q_EMIT report(Texts::exportCancelled);
    else if (!outcome.unreadable.isEmpty())
        Q_EMIT warning(Texts::systemTitle, Texts::recordUnreadable,
                       Texts::fileAndReason(m_sendRecord.recordFile(), outcome.unreadable));
    else if (!outcome.unwritable.isEmpty())
        Q_EMIT warning(Texts::systemTitle, Texts::exportFailed, Texts::fileAndReason(target, outcome.unwritable));
    else
        Q_EMIT report(Texts::recordExported.arg(outcome.lines) + skippedNote(outcome.skipped));
}

QString RecordActions::askForExportFile() const
{
    return chooseFile(m_window, Texts::exportTitle, suggestedExportFile(), Texts::exportFilter,
                      QFileDialog::AcceptSave);
}

// Made if there is no record yet, so that there is a folder to open.
void RecordActions::openFolder()
{
    const QString folder = QFileInfo(m_sendRecord.recordFile()).absolutePath();
    QDir().mkpath(folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        Q_EMIT warning(Texts::systemTitle, Texts::folderNotOpened.arg(QDir::toNativeSeparators(folder)), {});
}
