#pragma once

#include <QObject>

// Ctrl+C, SIGTERM and a closing terminal end the event loop normally, so that
// everything is cleaned up on the way out. The signals are blocked and read
// from a descriptor inside the event loop instead of in a signal handler.
class QuitOnSignals : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuitOnSignals)

public:
    // Before any thread starts, so that every thread has them blocked.
    static void block();

    explicit QuitOnSignals(QObject *parent = nullptr);
    ~QuitOnSignals() override;

    bool isListening() const { return m_fd >= 0; }

private:
    void quit();

    int m_fd = -1;
};
