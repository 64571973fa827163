// SPDX-License-Identifier: MIT

#pragma once

#include "portfailure.h"
#include "presentport.h"

#include <QList>
#include <QString>

// The lines under the "port busy or absent" message: which device was tried
// and why it did not open, what to do when it is a matter of permission,
// which ports are there instead and how to choose one.
QString portFailureDetails(const PortFailure &failure, const QList<PresentPort> &present);
