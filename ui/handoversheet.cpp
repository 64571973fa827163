// SPDX-License-Identifier: MIT

#include "handoversheet.h"

#include "appearance.h"
#include "handovertable.h"
#include "texts.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

// 五号, the size of a printed form's body text.
constexpr qreal bodyPoints = 10.5;

QString escaped(const QString &text)
{
    // Turns markup characters such as < and & into entities, so a location holding them prints as
    // text rather than as markup.
    return text.toHtmlEscaped();
}

QString cellsHtml(const QStringList &cells, const QString &tag)
{
    // Each cell is wrapped in the given tag: the cells "1" and "Hall" with "td" give
    // <tr><td>1</td><td>Hall</td></tr>.
    QString html;
    for (const QString &cell : cells)
        html += QStringLiteral("<%1>%2</%1>").arg(tag, escaped(cell));
    return QStringLiteral("<tr>%1</tr>").arg(html);
}

QString headingHtml(const PlanProgress &progress, QDate day)
{
    // Chained arg() calls fill the lowest-numbered marker first: the set count goes there, and the
    // total goes to the next.
    const QString counts = Texts::sheetCounts.arg(progress.setCount()).arg(progress.total());
    // The title comes first, centred in the Kai face at 20pt, then one row with the plan on the
    // left, the date in the centre and the counts on the right.
    return QStringLiteral("<p align=\"center\" style=\"font-family: '%1'; font-size: 20pt\">%2</p>"
                          "<table width=\"100%\" style=\"margin-bottom: 8px\"><tr>"
                          "<td>%3</td><td align=\"center\">%4</td><td align=\"right\">%5</td>"
                          "</tr></table>")
        .arg(ProgramFonts::kai, escaped(Texts::sheetTitle), escaped(Texts::sheetPlan.arg(progress.plan().name)),
             escaped(Texts::sheetDate.arg(day.toString(Texts::sheetDay))), escaped(counts));
}

// The header in <thead>, which QTextDocument repeats at the top of each page
// the table runs onto.
QString tableHtml(const HandoverTable &table)
{
    // Body rows use td cells, while the header row uses th cells inside thead.
    QString rows;
    for (const QStringList &row : table.rows)
        rows += cellsHtml(row, QStringLiteral("td"));
    return QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\""
                          " style=\"border-collapse: collapse; border-color: black\">"
                          "<thead style=\"background-color: #e8e8e8\">%1</thead>%2</table>")
        .arg(cellsHtml(table.columns, QStringLiteral("th")), rows);
}

QString unplannedHtml(const QList<PlanProgress::Unplanned> &unplanned)
{
    // With nothing sent outside the plan, the sheet gets no heading for it either.
    if (unplanned.isEmpty())
        return {};
    QStringList numbers;
    for (const PlanProgress::Unplanned &sent : unplanned) {
        // When repeated() holds, the number appears with its send count; otherwise the bare number
        // appears.
        numbers.append(sent.repeated() ? Texts::unplannedSends.arg(sent.number).arg(sent.sends)
                                       : QString::number(sent.number));
    }
    return QStringLiteral("<p style=\"margin-top: 12px\"><b>%1</b></p><p>%2</p>")
        .arg(escaped(Texts::unplannedHeading), escaped(numbers.join(Texts::listSeparator)));
}

// A label, then a line to sign on, the same for the date.
QString signatureRowHtml(const QString &label)
{
    // One underline style serves both blank cells, the one to sign on and the one for the date.
    const QString line = QStringLiteral("style=\"border-bottom: 1px solid black\"");
    return QStringLiteral("<tr><td width=\"22%\" style=\"white-space: nowrap\">%1</td><td width=\"40%\" %2>&nbsp;</td>"
                          "<td width=\"10%\" align=\"right\">%3</td><td width=\"28%\" %2>&nbsp;</td></tr>")
        .arg(escaped(label), line, escaped(Texts::signatureDate));
}

QString signaturesHtml()
{
    // An empty row 24 pixels high separates the installer's line from the manager's.
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"6\" style=\"margin-top: 36px\">"
                          "%1<tr><td colspan=\"4\" height=\"24\"></td></tr>%2</table>")
        .arg(signatureRowHtml(Texts::installerSignature), signatureRowHtml(Texts::managerSignature));
}

// The program's Song face first; what it lacks (a plan's own locations and
// zones) comes from whatever stands in for 宋体 on the system.
QFont bodyFont()
{
    QFont font;
    // The families are tried in order, so a character the first lacks falls back to the second.
    font.setFamilies({ProgramFonts::song, QStringLiteral("宋体")});
    font.setPointSizeF(bodyPoints);
    return font;
}

} // namespace

HandoverSheet::HandoverSheet(const PlanProgress &progress, QDate day)
    : m_title(Texts::sheetTitle + u' ' + progress.plan().name)
{
    // This font applies to any text that the HTML gives no font of its own.
    m_document.setDefaultFont(bodyFont());
    m_document.setMetaInformation(QTextDocument::DocumentTitle, m_title);
    // The sheet is built once, here; print() and writePdf() both render this same document.
    m_document.setHtml(headingHtml(progress, day) + tableHtml(handoverTable(progress))
                       + unplannedHtml(progress.unplanned()) + signaturesHtml());
}

void HandoverSheet::print(QPrinter &printer) const
{
    printOn(printer);
}

std::optional<QString> HandoverSheet::writePdf(const QString &target) const
{
    QSaveFile file(target);
    // If the file cannot be opened, no PDF is drawn at all.
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        // The inner scope ends the writer before commit(), so the writer is finished with the file
        // by the time the file is committed.
        QPdfWriter writer(&file);
        writer.setTitle(m_title);
        // A4 portrait with zero page margins.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        printOn(writer);
    }
    // If the commit fails, the target keeps its earlier contents.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

// Laid out afresh on the device's page, numbered at the foot of each.
void HandoverSheet::printOn(QPagedPaintDevice &device) const
{
    m_document.print(&device);
}
