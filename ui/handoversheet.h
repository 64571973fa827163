// SPDX-License-Identifier: MIT

#pragma once

#include "planprogress.h"

#include <QDate>
#include <QString>
#include <QTextDocument>

#include <optional>

class QPagedPaintDevice;
class QPrinter;

// The sheet the site manager signs at handover, saying which number hangs
// where: the plan's name, the day and how many are set at the top, the
// handover table (handovertable.h), whose header comes again on every page,
// the numbers sent outside the plan, and room for the installer's and the
// site manager's signatures. Printed and written as PDF from the one
// document, so that the paper and the file never differ.
class HandoverSheet
{
public:
    HandoverSheet(const PlanProgress &progress, QDate day);

    // On the printer the window's print dialog set up.
    void print(QPrinter &printer) const;
    // As an A4 PDF. The target is whole or, when anything went wrong, as it
    // was before. Returns why it could not be written; nothing once it is.
    std::optional<QString> writePdf(const QString &target) const;

private:
    void printOn(QPagedPaintDevice &device) const;

    QString m_title;
    QTextDocument m_document;
};
