#pragma once

#include <QString>

// Which device stands for COM1 and which for COM2.
struct PortMap {
    QString com1;
    QString com2;

    static PortMap systemDefault();
    // Each device left empty replaced by the system's own for that port.
    PortMap orSystemDefault() const;
    static constexpr bool isPort(int port) { return port == 1 || port == 2; }

    // Empty for a port number other than 1 or 2.
    QString device(int port) const;
};
