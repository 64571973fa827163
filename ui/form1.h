/*
 * Declares the window, whose private handlers are named after the controls and signals they answer
 * and whose helpers do the work those handlers share. The public accessors let code outside the
 * window read the number last typed, the sent list and the serial port.
 */
#pragma once

#include "mscomm.h"
#include "portdirectory.h"
#include "sentlist.h"
#include "warningqueue.h"

#include <QWidget>

class ColourButton;
class PortChooser;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's one window: it routes the installer's clicks and keystrokes
// to their handlers and holds the state they share.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(PortDirectory directory, QWidget *parent = nullptr);

    qint16 speakerNumber() const { return SPKNO; }
    const SentList &sentNumbers() const { return sent; }
    MSComm *serialPort() const { return MSComm1; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command1_ContextMenu(const QPoint &pos);
    void Command2_ContextMenu(const QPoint &pos);
    void Text1_Change();
    void CMDSURE_Click();
    void CMDCLR_Click();
    void MSComm1_PortLost();
    void copySentNumbers();

    void togglePort(int port);
    void showPortState(int openPort);
    void offerPortMenu(int port, const QPoint &pos);
    void refuseDevice(int port);
    void showPortDevice(int port);
    ColourButton *portButton(int port) const;
    void send(quint8 number);
    void reportSendFailure(MSComm::WriteResult result);
    void selectNumberBox();
    void warn(const QString &title, const QString &message, const QString &details = QString());

    // Owned by the form as Qt children and copied from buildForm's result in the constructor.
    QLabel *LBLCOM;
    QLabel *LBLST;
    QLabel *LBLNO;
    QLineEdit *Text1;
    ColourButton *Command1;
    ColourButton *Command2;
    QPushButton *CMDSURE;
    QPushButton *CMDCLR;
    // Declared before MSComm1 and chooser, so it is built first; both are given it in the
    // constructor's initialiser list.
    PortDirectory ports;
    MSComm *MSComm1;
    PortChooser *chooser;

    // Holds what enterNumber last returned, which may be a rejected value.
    qint16 SPKNO = 0;
    SentList sent;
    WarningQueue warnings;
};
