// SPDX-License-Identifier: MIT

#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

enum class Step { Up, Down };

// The number ↑ or ↓ puts in the number box: one more or one less than the
// address it holds, kept within the valid addresses. A box without a valid
// address steps up to one more than the last number sent in the batch (1
// when none was), and does not step down. Nothing when the box stays as it
// is.
std::optional<quint8> steppedNumber(QStringView text, Step step, std::optional<quint8> lastSent);
