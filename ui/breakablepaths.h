// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The text with a chance for a line to break after every character of each
// path in it. A path has no blank where a box or a tooltip could wrap it,
// so a long one (/dev/serial/by-id/...) would make them wider than the
// screen. The chance is a zero-width space: the text reads as before.
QString breakablePaths(const QString &text);
