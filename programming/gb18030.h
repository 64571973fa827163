// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The text of bytes in GB18030, of which GBK and GB2312 are parts: what
// Chinese Windows saves as its "ANSI" text. Nothing when the bytes are not
// GB18030 throughout, a character cut short at the end included. Each system
// has its own converter for it: Qt knows GB18030 only where it is built with
// ICU, and the Windows build is not.
std::optional<QString> decodeGb18030(QByteArrayView bytes);
