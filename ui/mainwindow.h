// SPDX-License-Identifier: MIT

#pragma once

#include "portdirectory.h"
#include "sendrecord.h"
#include "serialline.h"
#include "warningqueue.h"

#include <QWidget>

#include <memory>

class ColourButton;
class PortChooser;
class PlanActions;
class RecordActions;

namespace Ui {
class MainWindow;
}

// The program's one window, laid out by its form (mainwindow.ui): it routes
// the installer's clicks and keystrokes to the batch, the record of every send
// (kept in recordFile) and the serial line, and shows how things stand.
class MainWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    MainWindow(PortDirectory ports, const QString &recordFile, QWidget *parent = nullptr);
    ~MainWindow() override;

    // For tests and the benchmark, which drive the window as an installer
    // would and look at what it shows.
    const Batch &sentBatch() const { return m_sendRecord.batch(); }
    const QString &recordFile() const { return m_sendRecord.recordFile(); }
    const SerialLine &serialLine() const { return *m_line; }

    // The plan a file holds, as the job's plan from now on.
    void openPlan(const QString &path);
    PlanActions *planActions() const { return m_planActions; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void togglePort(Port port);
    void numberEdited();
    void refuseNumber();
    void confirm();
    void recount();
    void portLost();
    void connectPortMenus();
    void connectRecord();
    void connectPlan();
    void offerNumber(quint8 number);

    void openPort(Port port);
    void closePort();
    void showPortState();
    void offerPortMenu(Port port, const QPoint &pos);
    void refuseDevice(Port port);
    void showPortDevice(Port port, const QList<PresentPort> &present);
    ColourButton *portButton(Port port) const;
    void send(Port port, quint8 number);
    void showSendOutcome(SendOutcome outcome);
    void showNextPlanned(const RecordEntry &entry);
    void selectNumberBox();
    void warn(const QString &title, const QString &message, const QString &details = QString());

    std::unique_ptr<Ui::MainWindow> m_ui;
    PortDirectory m_ports;
    SerialLine *m_line;
    PortChooser *m_chooser;
    SendRecord m_sendRecord;
    RecordActions *m_recordActions;
    PlanActions *m_planActions;
    WarningQueue m_warnings;
};
