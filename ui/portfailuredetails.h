#pragma once

#include "portfailure.h"

#include <QString>

// The lines under the "port busy or absent" message: which device was tried,
// what the system said, and what to do when it is a matter of permission.
QString portFailureDetails(const PortFailure &failure);
