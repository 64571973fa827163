#pragma once

#include "mscomm.h"
#include "sentlist.h"
#include "warningqueue.h"

#include <QWidget>

class ColourButton;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's one window: it routes the installer's clicks and keystrokes
// to their handlers and holds the state they share.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(const PortMap &ports, QWidget *parent = nullptr);

    qint16 speakerNumber() const { return SPKNO; }
    const SentList &sentNumbers() const { return sent; }
    MSComm *serialPort() const { return MSComm1; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void Text1_Change();
    void CMDSURE_Click();
    void CMDCLR_Click();
    void MSComm1_PortLost();
    void copySentNumbers();

    void togglePort(int port);
    void showPortState(int openPort);
    void send(quint8 number);
    void reportSendFailure(MSComm::WriteResult result);
    void selectNumberBox();
    void warn(const QString &title, const QString &message, const QString &details = QString());

    template<typename T>
    T *control(const char *name) const;

    QLabel *LBLCOM;
    QLabel *LBLST;
    QLabel *LBLNO;
    QLineEdit *Text1;
    ColourButton *Command1;
    ColourButton *Command2;
    QPushButton *CMDSURE;
    QPushButton *CMDCLR;
    MSComm *MSComm1;

    qint16 SPKNO = 0;
    SentList sent;
    WarningQueue warnings;
};
