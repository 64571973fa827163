#pragma once

#include <QString>

// A device for COM1 and one for COM2; empty where none is given.
struct PortMap {
    QString com1;
    QString com2;

    // The platform's own COM1 and COM2.
    static PortMap systemDefault();
    static constexpr bool isPort(int port) { return port == 1 || port == 2; }
    static constexpr int otherPort(int port) { return port == 1 ? 2 : 1; }

    // Empty for a port number other than 1 or 2.
    QString device(int port) const;
    void setDevice(int port, const QString &device);
};
