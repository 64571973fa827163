#pragma once

#include "appearance.h"
#include "colourbutton.h"
#include "mainwindow.h"
#include "testports.h"
#include "ui_mainwindow.h"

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

// A control of the window, named in a test's table by its member in the
// form, so that a misspelt name does not compile.
using Control = QWidget *(*)(const Ui::MainWindow &);
Q_DECLARE_METATYPE(Control)
#define CONTROL(member) static_cast<Control>([](const Ui::MainWindow &ui) -> QWidget * { return ui.member; })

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

    const Ui::MainWindow &ui() const { return mainWindow.ui(); }
    QWidget *control(Control of) const { return of(ui()); }
    ColourButton *portButton(Port port) const { return port == Port::Com1 ? ui().com1Button : ui().com2Button; }
    QLineEdit *numberBox() const { return ui().numberBox; }
    bool portOpen() const { return mainWindow.serialLine().isOpen(); }

    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void clickPort(Port port) const { click(portButton(port)); }
    void confirm() const { click(ui().confirmButton); }
    void recount() const { click(ui().recountButton); }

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

    QString result() const { return ui().resultLine->text(); }
    QColor resultColour() const { return ui().resultLine->palette().color(QPalette::WindowText); }
    QString sentList() const { return ui().sentList->text(); }

    // Both port buttons offer to open, pink and enabled; no port is open.
    void verifyPortsClosed() const
    {
        QCOMPARE(portButton(Port::Com1)->text(), QStringLiteral("打开COM1"));
        QCOMPARE(portButton(Port::Com2)->text(), QStringLiteral("打开COM2"));
        for (const Port port : BothPorts) {
            QCOMPARE(portButton(port)->faceColour(), QColor(0xFF, 0xC0, 0xC0));
            QVERIFY(portButton(port)->isEnabled());
        }
        QCOMPARE(ui().portStatus->text(), QStringLiteral("串行口没有打开,还不能对音箱进行操作."));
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
