// SPDX-License-Identifier: MIT

#include "breakablepaths.h"

namespace {

constexpr QChar ZeroWidthSpace(0x200B);

bool isPath(QStringView word)
{
    // Any run holding a slash or a backslash counts as a path, so "and/or" does too.
    return word.contains(u'/') || word.contains(u'\\');
}

QString withBreaks(QStringView word)
{
    QString broken;
    broken.reserve(word.size() * 2);
    for (const QChar c : word) {
        // The space goes only between characters, never before the first: "a/b" becomes a, space,
        // /, space, b.
        if (!broken.isEmpty())
            broken += ZeroWidthSpace;
        broken += c;
    }
    return broken;
}

} // namespace

QString breakablePaths(const QString &text)
{
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        const bool blank = text[start].isSpace();
        // Splits the text into alternating runs of blanks and non-blanks; each run is copied
        // unchanged unless it is a non-blank path.
        while (end < text.size() && text[end].isSpace() == blank)
            ++end;
        const QStringView run = QStringView(text).mid(start, end - start);
        result += !blank && isPath(run) ? withBreaks(run) : run.toString();
        start = end;
    }
    return result;
}
