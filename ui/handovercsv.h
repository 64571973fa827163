// SPDX-License-Identifier: MIT

#pragma once

#include "planprogress.h"

#include <QString>

#include <optional>

// Writes the handover table (handovertable.h) as comma-separated values that
// a spreadsheet opens with its Chinese intact and takes every cell of as
// text. The target is whole or, when anything went wrong, as it was before.
// Returns why it could not be written; nothing once it is.
std::optional<QString> writeHandoverCsv(const PlanProgress &progress, const QString &target);
