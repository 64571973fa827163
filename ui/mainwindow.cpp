// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "addressframe.h"
#include "breakablepaths.h"
#include "colours.h"
#include "heldkeys.h"
#include "menukey.h"
#include "numberentry.h"
#include "numberstepper.h"
#include "numbervalidator.h"
#include "planactions.h"
#include "portchooser.h"
#include "portfailuredetails.h"
#include "portlabels.h"
#include "recordactions.h"
#include "texts.h"
#include "texture.h"
#include "ui_mainwindow.h"
#include "windowpalette.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QUrl>

namespace {

// Qt 6.4's forms hold whole point sizes only. The window was designed at
// 96 dpi, where these are 19 and 14 pixels.
void setPointSize(const std::initializer_list<QWidget *> &widgets, qreal points)
{
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        font.setPointSizeF(points);
        widget->setFont(font);
    }
}

// The text's colour in every state of the window: active, inactive and
// disabled alike.
void setTextColour(const std::initializer_list<QWidget *> &widgets, const QColor &colour)
{
    QPalette colours;
    colours.setColor(QPalette::WindowText, colour);
    for (QWidget *widget : widgets)
        widget->setPalette(colours);
}

} // namespace

MainWindow::MainWindow(PortDirectory ports, const QString &recordFile, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , m_ui(std::make_unique<Ui::MainWindow>())
    , m_ports(std::move(ports))
    , m_line(new SerialLine(this))
    , m_chooser(new PortChooser(m_ports, this))
    , m_sendRecord(recordFile)
    , m_recordActions(nullptr)
    , m_planActions(nullptr)
{
    m_ui->setupUi(this);
    // Like its default font, which the form gives, the window's colours do
    // not follow the desktop's theme.
    setPalette(windowPalette());
    setTextColour({m_ui->statusHeading, m_ui->resultHeading, m_ui->sentHeading}, Colours::heading);
    setTextColour({m_ui->instructionsHeading}, Colours::instructionsHeading);
    setTextColour({m_ui->portStatus}, Colours::portStatus);
    setTextColour({m_ui->sentList}, Colours::sentNumbers);
    setTextColour({m_ui->resultText, m_ui->numberPrompt, m_ui->instructions}, Colours::normal);
    setPointSize({m_ui->statusHeading, m_ui->resultHeading, m_ui->numberBox, m_ui->com1Button, m_ui->com2Button},
                 14.25);
    setPointSize({m_ui->recountButton, m_ui->confirmButton, m_ui->instructions}, 10.5);

    m_ui->portStatus->setNamePattern(Texts::portStatusName);
    m_ui->resultText->setNamePattern(Texts::resultName);
    m_ui->sentList->setNamePattern(Texts::sentName);
    m_ui->resultText->showText(Texts::resultInitial);
    m_ui->sentList->showBatch(m_sendRecord.batch());
    showPortState();

    for (const Port port : BothPorts)
        connect(portButton(port), &QPushButton::clicked, this, [this, port] { togglePort(port); });
    connect(m_ui->numberBox, &QLineEdit::textChanged, this, &MainWindow::numberEdited);
    connect(m_ui->numberBox, &QLineEdit::returnPressed, m_ui->confirmButton, &QPushButton::click);
    // Queued, so that the warning box shows once the box has its text back.
    connect(new NumberValidator(m_ui->numberBox), &NumberValidator::tooLong, this, &MainWindow::refuseNumber,
            Qt::QueuedConnection);
    connect(m_ui->confirmButton, &QPushButton::clicked, this, &MainWindow::confirm);
    connect(m_ui->recountButton, &QPushButton::clicked, this, &MainWindow::recount);
    new NumberStepper(m_ui->numberBox, &m_sendRecord.batch());
    ignoreHeldEnter({m_ui->numberBox, m_ui->confirmButton, m_ui->recountButton, m_ui->com1Button, m_ui->com2Button});
    connectRecord();
    connectPlan();
    // Queued, so that the warning box is not shown from inside the serial
    // line's own error handling.
    connect(m_line, &SerialLine::lost, this, &MainWindow::portLost, Qt::QueuedConnection);

    connectPortMenus();

    m_ui->com1Button->setFocus();
}

MainWindow::~MainWindow() = default;

// The device behind each port button: a right click, the menu key or
// Shift+F10 chooses it, the tooltip names it.
void MainWindow::connectPortMenus()
{
    for (const Port port : BothPorts) {
        ColourButton *button = portButton(port);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        button->installEventFilter(this);
        openMenuOnShiftF10(button);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, port](const QPoint &pos) { offerPortMenu(port, pos); });
    }
    connect(m_chooser, &PortChooser::changed, this, &MainWindow::showPortDevice);
    connect(m_chooser, &PortChooser::refused, this, &MainWindow::refuseDevice);
    connect(m_chooser, &PortChooser::notSaved, this,
            [this](const QString &details) { warn(Texts::systemTitle, Texts::choiceNotSaved, details); });
    connect(m_chooser, &PortChooser::damaged, this,
            [this](const QString &details) { warn(Texts::systemTitle, Texts::choiceInvalid, details); });
    // Queued, so that the box shows over the window once it is up.
    QMetaObject::invokeMethod(m_chooser, &PortChooser::reportDamage, Qt::QueuedConnection);
}

// The sent list's menu reaches the record; what comes of it shows here.
void MainWindow::connectRecord()
{
    m_recordActions = new RecordActions(m_sendRecord, m_ui->sentList, this);
    connect(m_recordActions, &RecordActions::batchRestored, this,
            [this] { m_ui->sentList->showBatch(m_sendRecord.batch()); });
    connect(m_recordActions, &RecordActions::report, this,
            [this](const QString &text) { m_ui->resultText->showText(text, Colours::normal); });
    connect(m_recordActions, &RecordActions::warning, this, &MainWindow::warn);
}

// The job's plan: its entry in the sent list's menu, a plan file dropped on
// the window, and its window's choice of a number.
void MainWindow::connectPlan()
{
    m_planActions = new PlanActions(m_sendRecord.recordFile(), this);
    m_recordActions->menu()->addSeparator();
    m_planActions->addTo(m_recordActions->menu());
    connect(m_planActions, &PlanActions::warning, this, &MainWindow::warn);
    connect(m_planActions, &PlanActions::report, this,
            [this](const QString &text) { m_ui->resultText->showText(text, Colours::normal); });
    connect(m_planActions, &PlanActions::numberChosen, this, &MainWindow::offerNumber);
    setAcceptDrops(true);
    // Queued, so that the plan's window comes up beside this one.
    QMetaObject::invokeMethod(m_planActions, &PlanActions::resume, Qt::QueuedConnection);
}

void MainWindow::openPlan(const QString &path)
{
    m_planActions->open(path);
}

// A number the plan's window offers is typed in for the installer, who
// still presses Confirm to send it.
void MainWindow::offerNumber(quint8 number)
{
    m_ui->numberBox->setText(QString::number(number));
    activateWindow();
    selectNumberBox();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.constFirst().isLocalFile())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Queued, so that the program the file came from is not kept waiting
    // while a box asks about the plan.
    QMetaObject::invokeMethod(
        this, [this, path = urls.constFirst().toLocalFile()] { openPlan(path); }, Qt::QueuedConnection);
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTexture(painter, *this);
}

// The scan behind a tooltip costs a moment, so it is made when the tooltip is
// about to show rather than on every change.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        for (const Port port : BothPorts) {
            if (watched == portButton(port))
                showPortDevice(port, m_ports.scan());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Which device a button opens is changed only while no port is open; the
// open port's menu says so.
void MainWindow::offerPortMenu(Port port, const QPoint &pos)
{
    const std::optional<Port> open = m_line->port();
    if (open && open != port)
        return;
    m_chooser->offer(port, portButton(port)->mapToGlobal(pos), open ? m_line->device() : QString());
}

void MainWindow::refuseDevice(Port port)
{
    warn(Texts::systemTitle, Texts::deviceTaken.arg(portName(otherPort(port)), portName(port)));
}

void MainWindow::showPortDevice(Port port, const QList<PresentPort> &present)
{
    const QString device = m_line->port() == port ? m_line->device() : m_ports.resolve(port, present);
    portButton(port)->setToolTip(breakablePaths(portToolTip(port, device, present)));
}

ColourButton *MainWindow::portButton(Port port) const
{
    return port == Port::Com1 ? m_ui->com1Button : m_ui->com2Button;
}

void MainWindow::togglePort(Port port)
{
    if (m_line->isOpen())
        closePort();
    else
        openPort(port);
}

void MainWindow::openPort(Port port)
{
    const QList<PresentPort> present = m_ports.scan();
    if (const std::optional<PortFailure> failure = m_line->open(port, m_ports.resolve(port, present), SpeakerBus)) {
        warn(Texts::systemTitle, Texts::portUnavailable, portFailureDetails(*failure, present));
        return;
    }
    showPortState();
    // Selected, so that the next number typed replaces the last one.
    selectNumberBox();
}

void MainWindow::closePort()
{
    m_line->close();
    showPortState();
}

void MainWindow::showPortState()
{
    const std::optional<Port> openPort = m_line->port();
    for (const Port port : BothPorts) {
        const bool open = openPort == port;
        ColourButton *button = portButton(port);
        button->setText(open ? Texts::closePort(port) : Texts::openPort(port));
        button->setFaceColour(open ? Colours::portOpen : Colours::portClosed);
        button->setEnabled(!openPort || open);
    }
    m_ui->portStatus->showText(openPort ? Texts::portReady(*openPort) : Texts::portNotOpen);
}

void MainWindow::portLost()
{
    showPortState();
    warn(Texts::warningTitle, Texts::portLostWarning);
}

void MainWindow::numberEdited()
{
    m_ui->resultText->setTextColour(Colours::normal);
    if (!sendableAddress(m_ui->numberBox->text())) {
        warn(Texts::systemTitle, Texts::invalidNumber);
        m_ui->numberBox->selectAll();
    }
    m_ui->resultText->showText(Texts::notYetSent);
}

void MainWindow::refuseNumber()
{
    warn(Texts::systemTitle, Texts::invalidNumber);
    m_ui->numberBox->selectAll();
}

void MainWindow::confirm()
{
    m_line->discardInput();
    const std::optional<Port> port = m_line->port();
    if (!port)
        warn(Texts::warningTitle, Texts::portNotOpenWarning);
    else if (const std::optional<quint8> number = sendableAddress(m_ui->numberBox->text()))
        send(*port, *number);
    else
        warn(Texts::systemTitle, Texts::invalidNumber);
    selectNumberBox();
}

// The frame goes out first; its line in the record is on the disk before
// the window shows the send.
void MainWindow::send(Port port, quint8 number)
{
    const QString device = m_line->device();
    const SendOutcome onLine = m_line->write(buildAddressFrame(number));
    const SendRecord::Recorded recorded =
        m_sendRecord.record(number, onLine, port, device, m_planActions->locationFor(number));
    showSendOutcome(recorded.entry.outcome);
    showNextPlanned(recorded.entry);
    m_recordActions->tellUnrecorded(recorded.failure);
}

// With a plan open, the box holds the next number left, selected so that
// typing replaces it; the result text still tells of the send.
void MainWindow::showNextPlanned(const RecordEntry &entry)
{
    const std::optional<quint8> next = m_planActions->recorded(entry);
    if (!next)
        return;
    const QSignalBlocker quiet(m_ui->numberBox);
    m_ui->numberBox->setText(QString::number(*next));
}

void MainWindow::showSendOutcome(SendOutcome outcome)
{
    switch (outcome) {
    case SendOutcome::Sent:
    case SendOutcome::Repeated: {
        const bool repeated = outcome == SendOutcome::Repeated;
        m_ui->sentList->showBatch(m_sendRecord.batch());
        m_ui->resultText->showText(repeated ? Texts::sentDuplicate : Texts::sent,
                                   repeated ? Colours::warning : Colours::normal);
        return;
    }
    case SendOutcome::PortLost:
    case SendOutcome::NotTaken:
        // A lost port is closed already.
        showPortState();
        m_ui->resultText->showText(Texts::sendFailed, Colours::warning);
        warn(Texts::warningTitle, Texts::sendFailedWarning);
        return;
    }
}

void MainWindow::recount()
{
    m_sendRecord.recount();
    m_ui->sentList->showBatch(m_sendRecord.batch());
}

void MainWindow::selectNumberBox()
{
    m_ui->numberBox->setFocus();
    m_ui->numberBox->selectAll();
}

// A warning that has to wait is shown by the call that opened the box before
// it, once that box is dismissed; its own caller runs on at once.
void MainWindow::warn(const QString &title, const QString &message, const QString &details)
{
    std::optional<Warning> next = Warning{title, message, details};
    if (m_warnings.arrive(*next) != WarningQueue::Arrival::ShowNow)
        return;
    for (; next; next = m_warnings.dismissed()) {
        QMessageBox box(QMessageBox::Warning, next->title, breakablePaths(next->message), QMessageBox::Ok, this);
        box.setInformativeText(breakablePaths(next->details));
        box.exec();
    }
}
