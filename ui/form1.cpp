/*
 * Drives the window: the constructor builds the controls from the layout, wires each one to its
 * handler, and gives both port buttons a device menu and a tooltip. Both buttons open and close
 * the one MSComm1 through togglePort, and while one port is open the other button is disabled.
 * Typing passes through enterNumber into SPKNO; confirming sends the box's number as an address
 * frame, records it in the sent list and updates the result line. Every warning goes through warn,
 * which queues the boxes so that they show one at a time.
 */
#include "form1.h"

#include "accessibility.h"
#include "addressframe.h"
#include "colourbutton.h"
#include "formbuilder.h"
#include "formlayout.h"
#include "numberentry.h"
#include "portchooser.h"
#include "portfailuredetails.h"
#include "portlabels.h"
#include "sentlistlabel.h"
#include "texts.h"
#include "texture.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {
// Applied on every toggle: 4800 baud, no parity, 8 data bits, 1 stop bit.
const QString PortSettings = QStringLiteral("4800,n,8,1");
// Ports are numbered 1 and 2, so 0 passed to showPortState means that neither is open.
constexpr int NoPortOpen = 0;
} // namespace

Form1::Form1(PortDirectory directory, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , ports(std::move(directory))
    , MSComm1(new MSComm([this](int port) { return this->ports.resolve(port).device; }, this))
    , chooser(new PortChooser(this->ports, this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::caption);
    setFixedSize(FormLayout::ClientWidth, FormLayout::ClientHeight);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));

    // buildForm ends the program if any of these is missing or of the wrong kind, so none of the
    // pointers below is null.
    const FormControls controls = buildForm(*this);
    LBLCOM = controls.LBLCOM;
    LBLST = controls.LBLST;
    LBLNO = controls.LBLNO;
    Text1 = controls.Text1;
    Command1 = controls.Command1;
    Command2 = controls.Command2;
    CMDSURE = controls.CMDSURE;
    CMDCLR = controls.CMDCLR;

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
    // Return in the number box clicks the confirm button, so it runs CMDSURE_Click just as a mouse
    // click does.
    connect(Text1, &QLineEdit::returnPressed, CMDSURE, &QPushButton::click);
    connect(CMDSURE, &QPushButton::clicked, this, &Form1::CMDSURE_Click);
    connect(CMDCLR, &QPushButton::clicked, this, &Form1::CMDCLR_Click);
    // Queued, so that the warning box is not shown from inside the serial
    // port's own error handling.
    connect(MSComm1, &MSComm::portLost, this, &Form1::MSComm1_PortLost, Qt::QueuedConnection);
    connect(addCopyNumbersAction(*LBLNO), &QAction::triggered, this, &Form1::copySentNumbers);

    // The device behind each port button: a right click, the menu key or
    // Shift+F10 chooses it, the tooltip names it.
    for (ColourButton *button : {Command1, Command2}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // The filter lets eventFilter refresh the tooltip just before it shows.
        button->installEventFilter(this);
        auto *menuKey = new QAction(button);
        // Shift+F10 works only while the button has focus, and it raises the same signal as a
        // right click, at the button's centre.
        menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
        menuKey->setShortcutContext(Qt::WidgetShortcut);
        connect(menuKey, &QAction::triggered, button,
                [button] { Q_EMIT button->customContextMenuRequested(button->rect().center()); });
        button->addAction(menuKey);
    }
    connect(Command1, &QWidget::customContextMenuRequested, this, &Form1::Command1_ContextMenu);
    connect(Command2, &QWidget::customContextMenuRequested, this, &Form1::Command2_ContextMenu);
    connect(chooser, &PortChooser::changed, this, &Form1::showPortDevice);
    connect(chooser, &PortChooser::refused, this, &Form1::refuseDevice);

    Command1->setFocus();
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTexture(painter, *this);
}

// The scan behind a tooltip costs a moment, so it is made when the tooltip is
// about to show rather than on every change.
bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (watched == Command1)
            showPortDevice(1);
        else if (watched == Command2)
            showPortDevice(2);
    }
    // The event is passed on, so the tooltip then shows with the text that was just set.
    return QWidget::eventFilter(watched, event);
}

void Form1::Command1_Click()
{
    togglePort(1);
}

void Form1::Command2_Click()
{
    togglePort(2);
}

void Form1::Command1_ContextMenu(const QPoint &pos)
{
    offerPortMenu(1, pos);
}

void Form1::Command2_ContextMenu(const QPoint &pos)
{
    offerPortMenu(2, pos);
}

// Which device a button opens is changed only while no port is open.
void Form1::offerPortMenu(int port, const QPoint &pos)
{
    if (MSComm1->portOpen())
        return;
    chooser->offer(port, portButton(port)->mapToGlobal(pos));
}

void Form1::refuseDevice(int port)
{
    // The message is filled with the other port's number first, then with this one's.
    const int other = PortMap::otherPort(port);
    warn(Texts::systemTitle, Texts::deviceTaken.arg(QString::number(other), QString::number(port)));
}

void Form1::showPortDevice(int port)
{
    // An open port shows the device it actually opened; a closed one shows the device it would
    // open now.
    const bool open = MSComm1->portOpen() && MSComm1->commPort() == port;
    // A single scan of the present ports serves both the resolve and the tooltip.
    const QList<PresentPort> present = ports.presentPorts();
    const QString device = open ? MSComm1->openDevice() : ports.resolve(port, present).device;
    portButton(port)->setToolTip(portToolTip(port, device, present));
}

ColourButton *Form1::portButton(int port) const
{
    // Any number other than 1 gives Command2.
    return port == 1 ? Command1 : Command2;
}

void Form1::togglePort(int port)
{
    MSComm1->setCommPort(port);
    MSComm1->setSettings(PortSettings);
    MSComm1->setInputLen(0);

    // A click while a port is open always closes it; only the open port's button is enabled then,
    // so it is that button.
    if (MSComm1->portOpen()) {
        MSComm1->setPortOpen(false);
        showPortState(NoPortOpen);
        return;
    }

    MSComm1->setPortOpen(true);
    // The open state is read back to learn whether the open worked; if it failed, openFailure and
    // the present ports fill the box's details.
    if (!MSComm1->portOpen()) {
        warn(Texts::systemTitle, Texts::portUnavailable,
             portFailureDetails(MSComm1->openFailure(), ports.presentPorts()));
        showPortState(NoPortOpen);
        return;
    }
    showPortState(port);
    // Selected, so that the next number typed replaces the last one.
    selectNumberBox();
}

void Form1::showPortState(int openPort)
{
    const auto show = [openPort](ColourButton *button, int port, const QString &openCaption,
                                 const QString &closedCaption) {
        const bool open = openPort == port;
        button->setText(open ? openCaption : closedCaption);
        button->setFaceColour(open ? Colours::portOpen : Colours::portClosed);
        // Both buttons are enabled when none is open; otherwise only the open port's button is, so
        // the other cannot be clicked.
        button->setEnabled(openPort == NoPortOpen || open);
    };
    show(Command1, 1, Texts::closeCom1, Texts::openCom1);
    show(Command2, 2, Texts::closeCom2, Texts::openCom2);

    switch (openPort) {
    case 1: showText(*LBLCOM, Texts::com1Ready); break;
    case 2: showText(*LBLCOM, Texts::com2Ready); break;
    // Any value other than 1 or 2 shows the not-open text.
    default: showText(*LBLCOM, Texts::portNotOpen); break;
    }
}

void Form1::MSComm1_PortLost()
{
    // The buttons are reset before the box appears, so the window behind it already shows the port
    // as closed.
    showPortState(NoPortOpen);
    warn(Texts::warningTitle, Texts::portLostWarning);
}

void Form1::Text1_Change()
{
    // Every edit, even a rejected one, returns the result line to the normal colour and the
    // not-yet-sent text.
    setTextColour(*LBLST, Colours::normal);
    // enterNumber gets the previous SPKNO together with the text, and even a rejected entry stores
    // entry.number.
    const NumberEntry entry = enterNumber(SPKNO, Text1->text());
    SPKNO = entry.number;
    if (!entry.accepted) {
        warn(Texts::systemTitle, Texts::invalidNumber);
        Text1->selectAll();
    }
    showText(*LBLST, Texts::notYetSent);
}

// The box decides what goes out, not SPKNO: SPKNO keeps a rejected 0 or
// 128-255 by design, and such a number must never reach a loudspeaker.
void Form1::CMDSURE_Click()
{
    // Input is discarded on every click, whether or not a number goes out.
    MSComm1->discardInput();
    if (!MSComm1->portOpen())
        warn(Texts::warningTitle, Texts::portNotOpenWarning);
    else if (const std::optional<quint8> number = sendableAddress(Text1->text()))
        send(*number);
    else
        warn(Texts::systemTitle, Texts::invalidNumber);
    // Focus returns to the selected box after every outcome, so the next number replaces the last.
    selectNumberBox();
}

void Form1::send(quint8 number)
{
    const MSComm::WriteResult result = MSComm1->output(buildAddressFrame(number));
    // Any result other than Sent returns before recording, so a number that failed to send never
    // enters the sent list.
    if (result != MSComm::WriteResult::Sent) {
        reportSendFailure(result);
        return;
    }
    // record reports whether the number had already been sent, which picks both the text and the
    // colour below.
    const bool repeated = sent.record(number);
    showSentList(*LBLNO, sent);
    showText(*LBLST, repeated ? Texts::sentDuplicate : Texts::sent);
    setTextColour(*LBLST, repeated ? Colours::warning : Colours::normal);
}

void Form1::reportSendFailure(MSComm::WriteResult result)
{
    // Only a lost port resets the buttons; after any other failure the port still shows as open.
    if (result == MSComm::WriteResult::PortLost)
        showPortState(NoPortOpen);
    showText(*LBLST, Texts::sendFailed);
    setTextColour(*LBLST, Colours::warning);
    warn(Texts::warningTitle, Texts::sendFailedWarning);
}

void Form1::CMDCLR_Click()
{
    sent.recount();
    showSentList(*LBLNO, sent);
}

void Form1::copySentNumbers()
{
    QGuiApplication::clipboard()->setText(sent.copyText());
}

void Form1::selectNumberBox()
{
    Text1->setFocus();
    Text1->selectAll();
}

// A warning that has to wait is shown by the call that opened the box before
// it, once that box is dismissed; its own caller runs on at once.
void Form1::warn(const QString &title, const QString &message, const QString &details)
{
    std::optional<Warning> next = Warning{title, message, details};
    // Only the call that gets ShowNow runs the loop; any other call leaves its warning queued and
    // returns at once.
    if (warnings.arrive(*next) != WarningQueue::Arrival::ShowNow)
        return;
    // dismissed() gives the next warning to show; nullopt ends the loop.
    for (; next; next = warnings.dismissed()) {
        QMessageBox box(QMessageBox::Warning, next->title, next->message, QMessageBox::Ok, this);
        box.setInformativeText(next->details);
        // exec blocks in a nested event loop, so handlers that run in the meantime can call warn
        // again.
        box.exec();
    }
}
