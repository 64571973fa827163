// SPDX-License-Identifier: MIT

#pragma once

#include "appearance.h"
#include "closedport.h"
#include "colourbutton.h"
#include "controls.h"
#include "mainwindow.h"
#include "testports.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include "absentport.h"
using TestLine = AbsentPort;
#else
#include "pseudoterminal.h"
using TestLine = Pty;
#endif

// The real window with COM1 and COM2 on pseudo-terminals (or on the devices
// given as on the command line, or as the ports say), shown and active so
// that focus behaves as on a desktop. Its record of sends is kept in a folder
// of its own, or where the test says.
struct Window {
    // The program applies its appearance before it makes the window.
    struct Appearance {
        Appearance() { applyAppearance(); }
    } appearance;
    struct RecordIn {
        QString file;
    };

    TestLine com1;
    TestLine com2;
    TestPorts ports;
    QTemporaryDir dataFolder;
    MainWindow mainWindow;
    const Controls controls{mainWindow};

    Window()
        : mainWindow(ports.directory(PortMap{com1.slavePath(), com2.slavePath()}), ownRecord())
    {
        show();
    }

    explicit Window(const RecordIn &record)
        : mainWindow(ports.directory(PortMap{com1.slavePath(), com2.slavePath()}), record.file)
    {
        show();
    }

    explicit Window(const PortMap &commandLine)
        : mainWindow(ports.directory(commandLine), ownRecord())
    {
        show();
    }

    explicit Window(PortDirectory directory)
        : mainWindow(std::move(directory), ownRecord())
    {
        show();
    }

    QString recordFile() const { return mainWindow.recordFile(); }

    QWidget *control(Control of) const { return of(controls); }
    ColourButton *portButton(Port port) const { return port == Port::Com1 ? controls.com1Button : controls.com2Button; }
    QLineEdit *numberBox() const { return controls.numberBox; }
    bool portOpen() const { return mainWindow.serialLine().isOpen(); }

    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void clickPort(Port port) const { click(portButton(port)); }
    void confirm() const { click(controls.confirmButton); }
    void recount() const { click(controls.recountButton); }

    // ASCII as key presses; anything else the way an input method hands it
    // over, one committed character at a time.
    void type(const QString &text) const
    {
        numberBox()->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(numberBox(), QString(c));
                continue;
            }
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(numberBox(), &commit);
        }
    }

    QString result() const { return controls.resultText->text(); }
    QColor resultColour() const { return controls.resultText->palette().color(QPalette::WindowText); }
    QString sentList() const { return controls.sentList->text(); }

    // Both port buttons offer to open, pink and enabled; no port is open.
    void verifyPortsClosed() const
    {
        for (const Port port : BothPorts) {
            QCOMPARE(portButton(port)->text(), ClosedPort::buttonText(port));
            QCOMPARE(portButton(port)->faceColour(), QColor(ClosedPort::face));
            QVERIFY(portButton(port)->isEnabled());
        }
        QCOMPARE(controls.portStatus->text(), ClosedPort::status());
        QVERIFY(!portOpen());
    }

private:
    QString ownRecord() const { return dataFolder.filePath(QStringLiteral("record.csv")); }

    void show()
    {
        mainWindow.show();
        // A box that the window opens as it starts takes the focus, which a
        // headless platform does not give back: it comes and goes first.
        QCoreApplication::sendPostedEvents();
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    }
};
