#include "portchooser.h"

#include "portdirectory.h"
#include "portlabels.h"
#include "texts.h"

#include <QInputDialog>
#include <QMenu>

namespace {

// A device name is shown as it is, not read for keyboard mnemonics.
QString literalActionText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

PortChooser::PortChooser(PortDirectory &ports, QWidget *window)
    : QObject(window)
    , m_ports(ports)
    , m_window(window)
{
}

void PortChooser::offer(int port, const QPoint &globalPos)
{
    if (m_menu && m_menu->isVisible())
        return;
    const QList<PresentPort> present = m_ports.presentPorts();
    const QString current = m_ports.resolve(port, present).device;

    auto *menu = new QMenu(m_window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const PortMenuEntry &entry : portMenuEntries(present, current)) {
        QAction *action = menu->addAction(literalActionText(entry.label));
        action->setCheckable(true);
        action->setChecked(entry.checked);
        connect(action, &QAction::triggered, this, [this, port, device = entry.device] { choose(port, device); });
    }
    menu->addSeparator();
    connect(menu->addAction(Texts::otherDevice), &QAction::triggered, this, [this, port] { askForDevice(port); });
    connect(menu->addAction(Texts::defaultDevice), &QAction::triggered, this, [this, port] { forget(port); });
    m_menu = menu;
    menu->popup(globalPos);
}

void PortChooser::choose(int port, const QString &device)
{
    if (!m_ports.choose(port, device)) {
        Q_EMIT refused(port);
        return;
    }
    Q_EMIT changed(port);
}

void PortChooser::askForDevice(int port)
{
    QInputDialog dialog(m_window);
    dialog.setWindowTitle(Texts::deviceDialogTitle.arg(port));
    dialog.setLabelText(Texts::deviceDialogLabel);
    dialog.setTextValue(m_ports.resolve(port).device);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString device = dialog.textValue().trimmed();
    if (!device.isEmpty())
        choose(port, device);
}

void PortChooser::forget(int port)
{
    m_ports.forget(port);
    Q_EMIT changed(port);
}
