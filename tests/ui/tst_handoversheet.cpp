// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "appearance.h"
#include "handovercsv.h"
#include "handoversheet.h"
#include "readfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The sheet handed over with a job, as the site manager gets it: a PDF whose
// Chinese is text (read back with poppler's pdftotext), the same pages on a
// printer, and the table for a spreadsheet.
class TestHandoverSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pdfHoldsTheSheet_data();
    void pdfHoldsTheSheet();
    void printerGetsTheSamePages();
    void longPlanRunsOntoPagesWithItsHeader();
    void nothingUnplannedNoHeading();
    void csvForASpreadsheet();
    void unwritableTargetSaysWhy_data();
    void unwritableTargetSaysWhy();

private:
    // Temporary folder for every file these tests write; `initTestCase` checks it is valid before
    // anything is written into it.
    QTemporaryDir m_folder;
    // Written once in `initTestCase` from `siteProgress()`. `pdfHoldsTheSheet` and
    // `printerGetsTheSamePages` read it back, so they rely on `initTestCase` having run first.
    QString m_sitePdf;
};

namespace {

// The batch opens at 09:00 at UTC+8 (8 * 3600 seconds). Entry times are whole minutes after it, so
// minute 1 is shown as "2026-03-01 09:01".
const QDateTime opened(QDate(2026, 3, 1), QTime(9, 0), Qt::OffsetFromUTC, 8 * 3600);
const QDate handedOver(2026, 3, 2);

// The number is narrowed to `quint8` without a check, so callers keep it within 0–255;
// `longProgress` keeps it within 1–127.
PlanRow rowOf(int number, const QString &location, const QString &zone, const QStringList &extra = {})
{
    PlanRow row;
    row.number = static_cast<quint8>(number);
    row.location = location;
    row.zone = zone;
    row.extra = extra;
    return row;
}

// Every entry shares one batch and one device. The time is `opened` plus the given minutes, and
// the frame is built from the number, as a real send would record it.
RecordEntry entryOf(int number, SendOutcome outcome, int minute, const QString &location = {})
{
    RecordEntry entry;
    entry.time = opened.addSecs(60 * minute);
    entry.batch = {opened, u"0a1b2c3d"_s};
    entry.device = u"/dev/ttyUSB0"_s;
    entry.number = static_cast<quint8>(number);
    entry.frame = buildAddressFrame(entry.number);
    entry.outcome = outcome;
    entry.location = location;
    return entry;
}

// A school's four loudspeakers: two set, one whose send failed, one not yet
// reached, and 9, which is not in the plan, sent twice. The locations hold
// what CSV and HTML each have to quote, and one a spreadsheet would run.
PlanProgress siteProgress()
{
    Plan plan;
    plan.name = u"学府路小学"_s;
    plan.extraColumns = {u"备注"_s};
    plan.rows = {
        rowOf(1, u"一楼大厅"_s, u"A区"_s, {u"吸顶"_s}),
        rowOf(2, uR"(二楼"东"走廊,近楼梯)"_s, u"B区"_s),
        rowOf(3, u"=HYPERLINK(\"x\")"_s, u"B区"_s, {u"壁挂"_s}),
        rowOf(4, u"机房<北>"_s, u"C区"_s, {u"备用"_s}),
    };
    // Rows 1 and 2 are sent, giving "set 2 of 4". Row 3 has only a `PortLost` entry, so it shows
    // as failed. Row 4 has no entry, so it is still to be set. Number 9 has two entries and is not
    // in the plan, so it is listed once as sent twice.
    return PlanProgress(plan, opened,
                        {entryOf(1, SendOutcome::Sent, 1), entryOf(3, SendOutcome::PortLost, 2),
                         entryOf(9, SendOutcome::Sent, 3), entryOf(2, SendOutcome::Sent, 4),
                         entryOf(9, SendOutcome::Sent, 5)});
}

// Numbers cycle 1–127, so 300 rows repeat them. Locations count 1..rows, so the last row can be
// found by name. Only number 1 is sent and every number is planned, so nothing is unplanned.
PlanProgress longProgress(int rows)
{
    Plan plan;
    plan.name = u"会展中心"_s;
    for (int i = 0; i < rows; ++i)
        plan.rows.append(rowOf(i % 127 + 1, u"展厅%1号"_s.arg(i + 1), u"A区"_s));
    return PlanProgress(plan, opened, {entryOf(1, SendOutcome::Sent, 1)});
}

// What poppler reads out of the file, laid out as on the page, a form feed
// after each page; a note when it could not.
QString pdfText(const QString &pdf)
{
    QProcess pdftotext;
    // `-layout` keeps the columns apart, and "-" sends the text to standard output instead of a
    // file.
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    // If pdftotext does not finish in the default wait or exits non-zero, the note with its stderr
    // is returned. Every `contains` check then fails and prints the reason.
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return u"(pdftotext failed: %1)"_s.arg(QString::fromUtf8(pdftotext.readAllStandardError()));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList pagesOf(const QString &text)
{
    // pdftotext ends every page with a form feed, so the last piece is blank and dropped: "a\fb\f"
    // splits to ["a", "b", ""] and becomes ["a", "b"]. `split` never returns an empty list, so
    // `constLast` is always valid.
    QStringList pages = text.split(u'\f');
    if (pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString pageSizeOf(const QString &pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(u"pdfinfo"_s, {pdf});
    pdfinfo.waitForFinished();
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    for (const QString &line : info.split(u'\n')) {
        // Takes everything after the first colon with blanks collapsed, for example "595 x 842 pts
        // (A4)".
        if (line.startsWith(u"Page size:"))
            return line.section(u':', 1).simplified();
    }
    // No page-size line was found, so the whole output is returned and the failed comparison shows
    // what pdfinfo said.
    return info;
}

} // namespace

void TestHandoverSheet::initTestCase()
{
    applyAppearance();
    QVERIFY(m_folder.isValid());
    m_sitePdf = m_folder.filePath(u"site.pdf"_s);
    // `writePdf` returns nothing on success and a message on failure; `QVERIFY2` prints that
    // message.
    const std::optional<QString> failure = HandoverSheet(siteProgress(), handedOver).writePdf(m_sitePdf);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestHandoverSheet::pdfHoldsTheSheet_data()
{
    QTest::addColumn<QString>("expected");
    QTest::newRow("title") << u"音箱号码交接表"_s;
    QTest::newRow("plan name") << u"计划：学府路小学"_s;
    QTest::newRow("day handed over") << u"日期：2026年3月2日"_s;
    // Only rows 1 and 2 count as set. The failed row 3 and the unplanned 9 do not.
    QTest::newRow("counts") << u"已设置 2 / 共 4"_s;
    QTest::newRow("column names") << u"号码"_s;
    QTest::newRow("the plan's own column") << u"备注"_s;
    QTest::newRow("Chinese location") << u"一楼大厅"_s;
    QTest::newRow("location with quotes, as written") << uR"(二楼"东"走廊)"_s;
    QTest::newRow("location with angle brackets, as written") << u"机房<北>"_s;
    QTest::newRow("zone") << u"C区"_s;
    QTest::newRow("set, with its time as recorded") << u"2026-03-01 09:01"_s;
    QTest::newRow("failed") << u"发送失败"_s;
    QTest::newRow("not yet set") << u"待设置"_s;
    QTest::newRow("unplanned heading") << u"不在计划中"_s;
    // Full-width parentheses, as the sheet writes the repeat count.
    QTest::newRow("unplanned number sent twice") << u"9（2 次）"_s;
    QTest::newRow("installer signs") << u"安装人员签字："_s;
    QTest::newRow("site manager signs") << u"现场负责人签字："_s;
}

void TestHandoverSheet::pdfHoldsTheSheet()
{
    QFETCH(QString, expected);
    const QString text = pdfText(m_sitePdf);
    // The whole extracted text is the failure message, so a missing phrase can be looked for in
    // it.
    QVERIFY2(text.contains(expected), qPrintable(text));
    // A4 at 72 points per inch is 595 by 842 points.
    QCOMPARE(pageSizeOf(m_sitePdf), u"595 x 842 pts (A4)"_s);
}

// What the print dialog's printer gets is what the PDF holds, word for word
// in the same order; poppler spaces the two a blank apart here and there.
void TestHandoverSheet::printerGetsTheSamePages()
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_folder.filePath(u"printed.pdf"_s));
    // The printer is given A4 portrait with no margins; the page-size comparison below checks that
    // this matches what `writePdf` produces.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    HandoverSheet(siteProgress(), handedOver).print(printer);

    // `simplified()` collapses every run of whitespace to one blank, which absorbs poppler's
    // differing spacing between the two files.
    QCOMPARE(pdfText(printer.outputFileName()).simplified(), pdfText(m_sitePdf).simplified());
    QCOMPARE(pageSizeOf(printer.outputFileName()), pageSizeOf(m_sitePdf));
}

void TestHandoverSheet::longPlanRunsOntoPagesWithItsHeader()
{
    const QString pdf = m_folder.filePath(u"long.pdf"_s);
    QVERIFY(!HandoverSheet(longProgress(300), handedOver).writePdf(pdf));

    const QStringList pages = pagesOf(pdfText(pdf));
    // 300 rows must not fit on one page. The pages are joined with separators so that a failure
    // shows where the breaks fell.
    QVERIFY2(pages.size() > 1, qPrintable(pages.join(u"\n----\n"_s)));
    for (const QString &page : pages)
        QVERIFY2(page.contains(u"设置时间"_s), qPrintable(page));
    const QString last = pages.constLast();
    QVERIFY(last.contains(u"展厅300号"_s));
    // The last row comes before the site manager's signature line, so the signatures follow the
    // whole table.
    QVERIFY(last.indexOf(u"展厅300号"_s) < last.indexOf(u"现场负责人签字"_s));
}

void TestHandoverSheet::nothingUnplannedNoHeading()
{
    const QString pdf = m_folder.filePath(u"planned.pdf"_s);
    QVERIFY(!HandoverSheet(longProgress(3), handedOver).writePdf(pdf));

    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(u"展厅3号"_s), qPrintable(text));
    QVERIFY2(!text.contains(u"不在计划中"_s), qPrintable(text));
}

void TestHandoverSheet::csvForASpreadsheet()
{
    const QString csv = m_folder.filePath(u"site.csv"_s);
    const std::optional<QString> failure = writeHandoverCsv(siteProgress(), csv);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));

    // A UTF-8 byte order mark and CRLF line ends. Row 2 is quoted for its comma and quotes, with
    // each quote doubled. Row 3 starts with "=", so it gets a leading apostrophe and is then
    // quoted for its quotes. Angle brackets pass unchanged. Row 2's empty extra column gives ",,".
    // Failed and pending rows have no time. The unplanned 9 has no row.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "号码,位置,分区,备注,状态,设置时间\r\n"
                                "1,一楼大厅,A区,吸顶,已设置,2026-03-01 09:01\r\n"
                                "2,\"二楼\"\"东\"\"走廊,近楼梯\",B区,,已设置,2026-03-01 09:04\r\n"
                                "3,\"'=HYPERLINK(\"\"x\"\")\",B区,壁挂,发送失败,\r\n"
                                "4,机房<北>,C区,备用,待设置,\r\n";
    QCOMPARE(readFile(csv), expected);
}

void TestHandoverSheet::unwritableTargetSaysWhy_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::newRow("PDF") << true;
    QTest::newRow("CSV") << false;
}

// A folder where the file should go cannot be replaced, and stays.
void TestHandoverSheet::unwritableTargetSaysWhy()
{
    QFETCH(bool, pdf);
    const QString target = m_folder.filePath(u"taken"_s);
    // `mkpath` also succeeds when the folder already exists, so both data rows can use the same
    // name.
    QVERIFY(QDir().mkpath(target));
    const std::optional<QString> failure =
        pdf ? HandoverSheet(siteProgress(), handedOver).writePdf(target) : writeHandoverCsv(siteProgress(), target);
    QVERIFY(failure);
    QVERIFY(!failure->isEmpty());
    // The failed write left the folder in place rather than replacing it with a file.
    QVERIFY(QFileInfo(target).isDir());
}

QTEST_MAIN(TestHandoverSheet)
#include "tst_handoversheet.moc"
