// SPDX-License-Identifier: MIT

#include "listener.h"

#include "framereport.h"

Listener::Listener(QTextStream &out, QObject *parent)
    : QObject(parent)
    , m_out(out)
{
    // Each chunk restarts the single-shot timer, so it fires only after QuietMs with no input.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &Listener::lineWentQuiet);
}

void Listener::receive(const QByteArray &bytes)
{
    print(m_decoder.feed(bytes));
    m_quiet.start();
}

void Listener::lineWentQuiet()
{
    // Reports a pending cut frame or trailing noise that would otherwise wait for the next byte.
    print(m_decoder.flush());
}

void Listener::print(const QList<Decoded> &decoded)
{
    for (const Decoded &d : decoded)
        m_out << frameReport(d) << Qt::endl;
}
