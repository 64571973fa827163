// SPDX-License-Identifier: MIT

#pragma once

#include "planjob.h"
#include "planwindow.h"
#include "recordentry.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class PlanProgress;
class QAction;
class QMenu;
class QWidget;

namespace PlanFile {
struct Outcome;
struct Reading;
} // namespace PlanFile

// The job's plan as the installer meets it: opened from a file, kept for the
// next run, shown in a window of its own, and brought up to date with each
// send the record takes. Boxes to show come out through warning().
class PlanActions : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanActions)

public:
    // The plan in use is kept in the record's folder; the window is the
    // main window, which the boxes and the plan's window belong to.
    PlanActions(QString recordFile, QWidget *window);
    ~PlanActions() override;

    // 打开工程计划…, 导出交接表… and 打印交接表… in the menu; the last two
    // while a plan is open.
    void addTo(QMenu *menu);
    // The plan a file holds, in place of the one in use.
    void open(const QString &path);
    // The plan that was in use when the program last ended, if any.
    void resume();

    bool isOpen() const { return m_progress != nullptr; }
    // Where the plan puts the number: the row offered last when it has that
    // number, or else its first row not yet set; empty without a plan or
    // outside it.
    QString locationFor(quint8 number) const;
    // Counts the send; the number to set next, if a plan is open and a row
    // is left.
    std::optional<quint8> recorded(const RecordEntry &entry);
    PlanWindow *planWindow() const { return m_planWindow; }

Q_SIGNALS:
    void numberChosen(quint8 number);
    // What the result text is to say.
    void report(const QString &text);
    void warning(const QString &title, const QString &message, const QString &details);

private:
    void askForFile();
    void exportHandover();
    void printHandover();
    std::optional<PlanFile::Reading> chooseReading(const PlanFile::Outcome &read) const;
    void reportLeftOut(const PlanFile::Reading &reading);
    void begin(const PlanJob::Stored &job);
    void offer(qsizetype row);

    QString m_recordFile;
    QWidget *m_window;
    PlanJob m_job;
    std::unique_ptr<PlanProgress> m_progress;
    QPointer<PlanWindow> m_planWindow;
    QList<QAction *> m_withPlan;
    // The row whose number the box was last given, which a send of that
    // number is taken to be for.
    std::optional<qsizetype> m_offered;
};
