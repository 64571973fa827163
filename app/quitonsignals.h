// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// Ctrl+C, SIGTERM and a closing session (SIGHUP) end the event loop the way
// closing the window does, so that everything is cleaned up on the way out:
// an open serial port is closed, its lock file removed and its line settings
// restored. The handler only wakes the event loop; the work is done there.
// One instance at a time.
class QuitOnSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignals(QObject *parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals &) = delete;
    QuitOnSignals &operator=(const QuitOnSignals &) = delete;

    bool isListening() const { return m_listening; }

private:
    void quit();

    bool m_listening = false;
};
