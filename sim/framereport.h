// SPDX-License-Identifier: MIT

#pragma once

#include "framedecoder.h"

#include <QString>
#include <QtGlobal>

// The loudspeaker's eight lamps for an address byte as it is sent, high bit
// first: lit ● for a one, dark ○ for a zero. The first lamp is the address
// flag and always lit; the other seven show the address in binary, so 12
// shows ●○○○●●○○.
QString lamps(quint8 addressByte);

// One line for the simulator's output, the bytes in hex first:
//   7F 8C AA 59  address 12  ●○○○●●○○
//   7F 8C        invalid: cut frame
QString frameReport(const Decoded &decoded);
