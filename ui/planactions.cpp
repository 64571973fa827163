// SPDX-License-Identifier: MIT

#include "planactions.h"

#include "filechoice.h"
#include "handovercsv.h"
#include "handoversheet.h"
#include "planfile.h"
#include "planprogress.h"
#include "planwindow.h"
#include "recordscan.h"
#include "texts.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Turns each way a plan file can fail into the warning's details; only an unreadable file carries
// the system's own reason, and an unended quote names its line.
QString failureText(const PlanFile::Failure &failure)
{
    using Why = PlanFile::Failure::Why;
    switch (failure.why) {
    case Why::Unreadable: return Texts::withSystemWords.arg(Texts::planUnreadable, failure.reason);
    case Why::TooLarge: return Texts::planTooLarge;
    case Why::Empty: return Texts::planEmpty;
    case Why::Binary: return Texts::planBinary;
    case Why::UnknownEncoding: return Texts::planUnknownEncoding;
    case Why::UnendedQuote: return Texts::planUnendedQuote.arg(failure.line);
    case Why::NoNumberColumn: return Texts::planNoNumberColumn;
    case Why::HeaderOnly: return Texts::planHeaderOnly;
    }
    return {};
}

// One details line per skipped row, naming its line in the file and, where one was read, the
// number; a duplicate also names the line that first used the number.
QString leftOutText(const PlanFile::LeftOutLine &line)
{
    using Why = PlanFile::LeftOutLine::Why;
    switch (line.why) {
    case Why::NoNumber: return Texts::planNoNumber.arg(line.line);
    case Why::NotANumber: return Texts::planNotANumber.arg(line.line).arg(line.number);
    case Why::OutOfRange: return Texts::planOutOfRange.arg(line.line).arg(line.number);
    case Why::Duplicate: return Texts::planDuplicate.arg(line.line).arg(line.number).arg(line.earlierLine);
    case Why::BadQuotes: return Texts::planBadQuotes.arg(line.line);
    }
    return {};
}

// What a reading makes of the plan's first locations, for the installer to
// tell which encoding reads them right.
QString sample(const PlanFile::Reading &reading)
{
    QStringList locations;
    // At most the first three rows, joined with a full-width comma; a plan with fewer rows shows
    // all it has.
    for (const PlanRow &row : reading.plan.rows.mid(0, 3))
        locations.append(row.location);
    return locations.join(QStringLiteral("，"));
}

} // namespace

// m_job is built from m_recordFile after the move, which works only because m_recordFile is
// declared before m_job.
PlanActions::PlanActions(QString recordFile, QWidget *window)
    : QObject(window)
    , m_recordFile(std::move(recordFile))
    , m_window(window)
    , m_job(QFileInfo(m_recordFile).absolutePath())
{
}

PlanActions::~PlanActions()
{
    // The plan's window shows the progress, which goes first.
    delete m_planWindow;
}

void PlanActions::addTo(QMenu *menu)
{
    connect(menu->addAction(Texts::openPlan), &QAction::triggered, this, &PlanActions::askForFile);
    // The two actions that need a plan are kept so begin() can enable them; they start disabled
    // unless a plan was already begun when the menu was built.
    m_withPlan = {menu->addAction(Texts::exportHandover), menu->addAction(Texts::printHandover)};
    connect(m_withPlan[0], &QAction::triggered, this, &PlanActions::exportHandover);
    connect(m_withPlan[1], &QAction::triggered, this, &PlanActions::printHandover);
    for (QAction *action : std::as_const(m_withPlan))
        action->setEnabled(isOpen());
}

// The table as CSV for the control system's set-up, and beside it the same
// sheet as PDF to be signed.
void PlanActions::exportHandover()
{
    if (!m_progress)
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggested name uses the plan's name, or today's date as yyyyMMdd when the plan has none.
    const QString suggested = QDir(documents).filePath(Texts::handoverFileName.arg(
        m_progress->plan().name.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                          : m_progress->plan().name));
    const QString csv =
        chooseFile(m_window, Texts::exportHandover, suggested, Texts::exportFilter, QFileDialog::AcceptSave);
    if (csv.isEmpty())
        return;
    const QFileInfo target(csv);
    // The PDF takes the CSV's name with only its last suffix replaced: plan.v2.csv gives
    // plan.v2.pdf in the same folder.
    const QString pdf = target.dir().filePath(target.completeBaseName() + QStringLiteral(".pdf"));
    std::optional<QString> failure = writeHandoverCsv(*m_progress, csv);
    QString failed = csv;
    // The PDF is written only after the CSV succeeded, and failed follows which file the warning
    // names, so a CSV failure writes no PDF.
    if (!failure) {
        failure = HandoverSheet(*m_progress, QDate::currentDate()).writePdf(pdf);
        failed = pdf;
    }
    if (failure) {
        Q_EMIT warning(Texts::systemTitle, Texts::handoverNotExported, Texts::fileAndReason(failed, *failure));
        return;
    }
    Q_EMIT report(Texts::handoverExported.arg(QDir::toNativeSeparators(csv), QDir::toNativeSeparators(pdf)));
}

void PlanActions::printHandover()
{
    if (!m_progress)
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    HandoverSheet(*m_progress, QDate::currentDate()).print(printer);
}

void PlanActions::askForFile()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = chooseFile(m_window, Texts::openPlan, documents, Texts::planFilter, QFileDialog::AcceptOpen);
    if (!path.isEmpty())
        open(path);
}

void PlanActions::open(const QString &path)
{
    // A failure stops here with the reason in the details; the plan in use stays as it was.
    const PlanFile::Outcome read = PlanFile::read(path);
    if (read.failure) {
        Q_EMIT warning(Texts::systemTitle, Texts::planNotOpened,
                       Texts::fileAndReason(path, failureText(*read.failure)));
        return;
    }
    // No reading means the installer cancelled the encoding choice, which also keeps the current
    // plan.
    const std::optional<PlanFile::Reading> reading = chooseReading(read);
    if (!reading)
        return;
    // The job starts now, so begin() counts only record entries from this moment and earlier sends
    // mark no row set.
    const PlanJob::Stored job{reading->plan, QDateTime::currentDateTime()};
    // Failing to store the job only warns; the plan is still begun for this run.
    if (const std::optional<FileFailure> notKept = m_job.store(job))
        Q_EMIT warning(Texts::systemTitle, Texts::planNotKept, Texts::reasonLine.arg(notKept->reason));
    begin(job);
    reportLeftOut(*reading);
}

void PlanActions::resume()
{
    // Without a stored job nothing is shown; with one, its plan and its own start time are begun.
    if (const std::optional<PlanJob::Stored> job = m_job.load())
        begin(*job);
}

// Only the installer can tell which encoding reads the file right, where
// both read it.
std::optional<PlanFile::Reading> PlanActions::chooseReading(const PlanFile::Outcome &read) const
{
    if (!read.alternative)
        return read.reading;
    QMessageBox box(QMessageBox::Question, Texts::openPlan, Texts::planWhichEncoding, QMessageBox::Cancel, m_window);
    QPushButton *utf8 = box.addButton(Texts::planAsEncoding.arg(QStringLiteral("UTF-8"), sample(read.reading)),
                                      QMessageBox::AcceptRole);
    QPushButton *gbk = box.addButton(Texts::planAsEncoding.arg(QStringLiteral("GBK"), sample(*read.alternative)),
                                     QMessageBox::AcceptRole);
    box.exec();
    if (box.clickedButton() == utf8)
        return read.reading;
    if (box.clickedButton() == gbk)
        return *read.alternative;
    // Cancel or closing the box gives no reading, and open() then drops the file.
    return std::nullopt;
}

void PlanActions::reportLeftOut(const PlanFile::Reading &reading)
{
    if (reading.leftOut.isEmpty())
        return;
    QStringList lines;
    for (const PlanFile::LeftOutLine &line : reading.leftOut)
        lines.append(leftOutText(line));
    Q_EMIT warning(Texts::systemTitle,
                   Texts::planLinesLeftOut.arg(reading.plan.rows.size()).arg(reading.leftOut.size()),
                   lines.join(u'\n'));
}

// Progress is what the record holds: after a crash or a restart the plan's
// window shows exactly the sends that reached the disk. Only the job's own
// sends count, and they are the record's last, so it is read from its end
// back to the job's beginning rather than whole.
void PlanActions::begin(const PlanJob::Stored &job)
{
    // The old window goes before the progress it shows is replaced.
    delete m_planWindow;
    QList<RecordEntry> sinceBegun;
    // Entries come newest first and the callback returns false at the first one older than the
    // start; prepend restores record order, e.g. entries at 9:00, 10:00, 11:00 with a start at
    // 9:30 collect 10:00 then 11:00.
    RecordScan::backward(m_recordFile, [&](const RecordEntry &entry) {
        if (entry.time < job.since)
            return false;
        sinceBegun.prepend(entry);
        return true;
    });
    m_progress = std::make_unique<PlanProgress>(job.plan, job.since, sinceBegun);
    m_planWindow = new PlanWindow(*m_progress, m_window);
    connect(m_planWindow, &PlanWindow::rowChosen, this, &PlanActions::offer);
    // A row offered under the previous plan no longer applies.
    m_offered.reset();
    m_planWindow->show();
    for (QAction *action : std::as_const(m_withPlan))
        action->setEnabled(true);
}

void PlanActions::offer(qsizetype row)
{
    m_offered = row;
    // The row is remembered, so a send of its number counts for this row even when the plan has
    // that number on several rows.
    Q_EMIT numberChosen(m_progress->plan().rows[row].number);
}

QString PlanActions::locationFor(quint8 number) const
{
    if (!m_progress)
        return {};
    const QList<PlanRow> &rows = m_progress->plan().rows;
    if (m_offered && rows[*m_offered].number == number)
        return rows[*m_offered].location;
    // Otherwise the first row with the number that is not yet set, or, when every such row is set,
    // the first of them; e.g. number 5 on rows 2 (set) and 7 (unset) gives row 7's location.
    std::optional<qsizetype> first;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows[row].number != number)
            continue;
        if (m_progress->rows()[row].state != PlanProgress::State::Set)
            return rows[row].location;
        first = first.value_or(row);
    }
    return first ? rows[*first].location : QString();
}

std::optional<quint8> PlanActions::recorded(const RecordEntry &entry)
{
    if (!m_progress)
        return std::nullopt;
    // The row the entry counted for is redrawn, then the next row to set becomes the offered one,
    // so the following send of that number is credited to it.
    m_planWindow->rowChanged(m_progress->apply(entry));
    m_offered = m_progress->next();
    if (!m_offered)
        return std::nullopt;
    return m_progress->plan().rows[*m_offered].number;
}
