// SPDX-License-Identifier: MIT

#pragma once

#include "port.h"
#include "presentport.h"

#include <QList>
#include <QObject>
#include <QPointer>

class PortDirectory;
class QMenu;
class QPoint;
class QString;
class QWidget;

// The menu of a port button that picks the device it opens: the ports
// present, any other device by name, or back to detection. The ports present
// are scanned once, as the menu opens, and what is picked is weighed against
// that scan.
class PortChooser : public QObject
{
    Q_OBJECT

public:
    PortChooser(PortDirectory &ports, QWidget *window);

    // On a port that is open on openDevice, the menu only shows the choice
    // and says why it cannot be changed now.
    void offer(Port port, const QPoint &globalPos, const QString &openDevice = QString());
    // Tells of remembered choices that were damaged, if any were.
    void reportDamage();

Q_SIGNALS:
    // With the ports present as the menu opened.
    void changed(Port port, const QList<PresentPort> &present);
    // The device is already the other button's.
    void refused(Port port);
    // The choice holds for this run but could not be written for the next:
    // which file, and why.
    void notSaved(const QString &details);
    // The buttons went back to the default: which file, and which ports.
    void damaged(const QString &details);

private:
    void choose(Port port, const QString &device, const QList<PresentPort> &present);
    void askForDevice(Port port, const QList<PresentPort> &present);
    void forget(Port port, const QList<PresentPort> &present);
    void reportSaving();

    PortDirectory &m_ports;
    QWidget *m_window;
    QPointer<QMenu> m_menu;
};
