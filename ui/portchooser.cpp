// SPDX-License-Identifier: MIT

#include "portchooser.h"

#include "portdirectory.h"
#include "portlabels.h"
#include "texts.h"

#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QStringList>
#include <QStyle>

namespace {

// What the device dialog's field must show whole: an adapter's stable name,
// about 60 characters.
const QString typicalStablePath = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0");

// The field spans the dialog, less the dialog's margins and the field's own.
int dialogWidthFor(const QInputDialog &dialog, const QString &text)
{
    // Both layout margins and four frame widths are added to the text's width, then two average
    // characters of slack. With 9-pixel margins, a frame width of 1, 7-pixel characters and a
    // 420-pixel text: 420 + 9 + 9 + 4 + 14 = 456.
    const QStyle *style = dialog.style();
    const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog)
                        + style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog)
                        + 4 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &dialog);
    return dialog.fontMetrics().horizontalAdvance(text) + margins + dialog.fontMetrics().averageCharWidth() * 2;
}

// A device name is shown as it is, not read for keyboard mnemonics.
QString literalActionText(QString text)
{
    // "A&B" would otherwise show as "AB" with B underlined.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

// Parented to the window, so it goes with it; the directory is held by reference and must outlive
// it.
PortChooser::PortChooser(PortDirectory &ports, QWidget *window)
    : QObject(window)
    , m_ports(ports)
    , m_window(window)
{
}

void PortChooser::offer(Port port, const QPoint &globalPos, const QString &openDevice)
{
    // A second request while the menu is up is ignored. The menu deletes itself on close and
    // m_menu is a QPointer, so it is null again once the menu has gone.
    if (m_menu && m_menu->isVisible())
        return;
    // This one scan is captured by every entry's lambda, so what is picked is weighed against the
    // ports present as the menu opened.
    const QList<PresentPort> present = m_ports.scan();
    const bool open = !openDevice.isEmpty();
    // On an open port, the device it is open on is the one checked; otherwise it is the device the
    // directory resolves for the port from this scan.
    const QString current = open ? openDevice : m_ports.resolve(port, present);

    auto *menu = new QMenu(m_window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (open) {
        menu->addAction(Texts::closeToChangeDevice)->setEnabled(false);
        menu->addSeparator();
    }
    for (const PortMenuEntry &entry : portMenuEntries(present, current)) {
        QAction *action = menu->addAction(literalActionText(entry.label));
        action->setCheckable(true);
        action->setChecked(entry.checked);
        // Each entry carries its own device by value.
        connect(action, &QAction::triggered, this,
                [this, port, device = entry.device, present] { choose(port, device, present); });
    }
    menu->addSeparator();
    connect(menu->addAction(Texts::otherDevice), &QAction::triggered, this,
            [this, port, present] { askForDevice(port, present); });
    connect(menu->addAction(Texts::defaultDevice), &QAction::triggered, this,
            [this, port, present] { forget(port, present); });
    // Every action is disabled, the entries and the explaining line alike: the menu only shows the
    // choice.
    if (open) {
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions)
            action->setEnabled(false);
    }
    m_menu = menu;
    // The menu pops up without blocking; the entries' actions run later, from the event loop.
    menu->popup(globalPos);
}

void PortChooser::choose(Port port, const QString &device, const QList<PresentPort> &present)
{
    // On a refusal nothing is changed or saved; only refused is emitted.
    if (!m_ports.choose(port, device, present)) {
        Q_EMIT refused(port);
        return;
    }
    // The change is told even when it could not be saved; reportSaving then adds notSaved.
    Q_EMIT changed(port, present);
    reportSaving();
}

void PortChooser::askForDevice(Port port, const QList<PresentPort> &present)
{
    QInputDialog dialog(m_window);
    dialog.setWindowTitle(Texts::deviceDialogTitle.arg(portName(port)));
    dialog.setLabelText(Texts::deviceDialogLabel);
    // The field starts with the device the port resolves to now.
    dialog.setTextValue(m_ports.resolve(port, present));
    // Its layout keeps the dialog's minimum at its own, so it is resized.
    dialog.resize(dialogWidthFor(dialog, typicalStablePath), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Blanks are trimmed; an empty name does nothing, as a cancel does.
    const QString device = dialog.textValue().trimmed();
    if (!device.isEmpty())
        choose(port, device, present);
}

void PortChooser::forget(Port port, const QList<PresentPort> &present)
{
    // The port goes back to detection, then the buttons hear of it with the same scan.
    m_ports.forget(port);
    Q_EMIT changed(port, present);
    reportSaving();
}

void PortChooser::reportSaving()
{
    const std::optional<SaveFailure> failure = m_ports.saveFailure();
    if (!failure)
        return;
    // Without the system's words only cannotWrite is shown; with them, they follow it in brackets.
    const QString reason = failure->reason.isEmpty() ? Texts::cannotWrite
                                                     : Texts::withSystemWords.arg(Texts::cannotWrite, failure->reason);
    Q_EMIT notSaved(failure->file + QStringLiteral(": ") + reason);
}

void PortChooser::reportDamage()
{
    const std::optional<DamagedChoices> found = m_ports.damagedChoices();
    if (!found)
        return;
    // The file comes first, then one line for each port whose choice was damaged.
    QStringList lines{Texts::fileLine.arg(QDir::toNativeSeparators(found->file))};
    for (const Port port : found->ports)
        lines.append(Texts::choiceTooLong.arg(portName(port)));
    Q_EMIT damaged(lines.join(u'\n'));
}
