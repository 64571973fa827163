#pragma once

#include "appearance.h"
#include "colourbutton.h"
#include "form1.h"
#include "pseudoterminal.h"
#include "testports.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The real window with COM1 and COM2 on pseudo-terminals (or on the devices
// given as on the command line, or as the ports say), shown and active so
// that focus behaves as on a desktop.
struct Window {
    // The program applies its appearance before it makes the window.
    struct Appearance {
        Appearance() { applyAppearance(); }
    } appearance;
    Pty com1;
    Pty com2;
    TestPorts ports;
    Form1 form;

    Window()
        : form(ports.directory(PortMap{com1.slavePath(), com2.slavePath()}))
    {
        show();
    }

    explicit Window(const PortMap &commandLine)
        : form(ports.directory(commandLine))
    {
        show();
    }

    explicit Window(PortDirectory directory)
        : form(std::move(directory))
    {
        show();
    }

    template<typename T = QWidget>
    T *get(const char *name) const
    {
        return form.findChild<T *>(QLatin1String(name));
    }

    QLabel *label(const char *name) const { return get<QLabel>(name); }
    ColourButton *portButton(int port) const { return get<ColourButton>(port == 1 ? "Command1" : "Command2"); }
    QLineEdit *numberBox() const { return get<QLineEdit>("Text1"); }

    void click(const char *name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    void clickPort(int port) const { QTest::mouseClick(portButton(port), Qt::LeftButton); }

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

    QColor resultColour() const { return label("LBLST")->palette().color(QPalette::WindowText); }

    // Both port buttons offer to open, pink and enabled; no port is open.
    void verifyPortsClosed() const
    {
        QCOMPARE(portButton(1)->text(), QStringLiteral("打开COM1"));
        QCOMPARE(portButton(2)->text(), QStringLiteral("打开COM2"));
        for (int port : {1, 2}) {
            QCOMPARE(portButton(port)->faceColour(), QColor(0xFF, 0xC0, 0xC0));
            QVERIFY(portButton(port)->isEnabled());
        }
        QCOMPARE(label("LBLCOM")->text(), QStringLiteral("串行口没有打开,还不能对音箱进行操作."));
        QVERIFY(!form.serialPort()->portOpen());
    }

private:
    void show()
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
};
