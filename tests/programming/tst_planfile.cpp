// SPDX-License-Identifier: MIT

#include "numberentry.h"
#include "planfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using PlanFile::Failure;
using PlanFile::LeftOutLine;

// Plans as spreadsheets save them, in the encodings Chinese Excel writes,
// and files that give no plan.
class TestPlanFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEncodings_data();
    void readsEncodings();
    void asksWhichEncodingIsMeant_data();
    void asksWhichEncodingIsMeant();
    void findsColumnsByTheirHeader_data();
    void findsColumnsByTheirHeader();
    void readsNumbers_data();
    void readsNumbers();
    void leavesOutLinesWithoutANumber_data();
    void leavesOutLinesWithoutANumber();
    void leavesOutANumberPlannedTwice();
    void sameNumberInAnotherZoneIsAnotherLoudspeaker();
    void readsCsvAsExcelWritesIt_data();
    void readsCsvAsExcelWritesIt();
    void refusesWhatIsNoPlan_data();
    void refusesWhatIsNoPlan();
    void readsAFileNamedAfterIt();
    void refusesALargeFileUnread_data();
    void refusesALargeFileUnread();
    void carriesTheSystemsWordsForAnUnreadableFile_data();
    void carriesTheSystemsWordsForAnUnreadableFile();
    void readsTwoThousandLines();
};

// These registrations let the PlanFile types serve as QTest data columns and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(PlanRow)
Q_DECLARE_METATYPE(PlanEncoding)
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(LeftOutLine)
// What stands where a plan is to be read.
enum class Unreadable { Nothing, Folder, FileWithoutPermission };
// The enum is declared first because the metatype can only be declared for a type that already
// exists.
Q_DECLARE_METATYPE(Unreadable)
Q_DECLARE_METATYPE(LeftOutLine::Why)

char *toString(const PlanRow &row)
{
    // QCOMPARE uses these toString overloads to print both sides when they differ. QTest::toString
    // hands back a new[]-allocated string, which QTest deletes.
    return QTest::toString(u"%1 at line %2: location \"%3\", zone \"%4\", extra [%5]"_s.arg(row.number)
                               .arg(row.line)
                               .arg(row.location, row.zone, row.extra.join(u'|')));
}

namespace PlanFile {

// These overloads sit in namespace PlanFile, where Failure and LeftOutLine live, so QCOMPARE's
// unqualified toString call finds them by argument-dependent lookup.
char *toString(const LeftOutLine &line)
{
    return QTest::toString(u"line %1 left out (why %2), number \"%3\", earlier line %4"_s.arg(line.line)
                               .arg(int(line.why))
                               .arg(line.number)
                               .arg(line.earlierLine));
}

char *toString(const Failure &failure)
{
    return QTest::toString(
        u"refused (why %1) at line %2: %3"_s.arg(int(failure.why)).arg(failure.line).arg(failure.reason));
}

// An empty optional prints as "read", so a mismatch on outcome.failure shows either the failure
// that came back or that the file was read.
char *toString(const std::optional<Failure> &failure)
{
    return failure ? toString(*failure) : QTest::toString(u"read"_s);
}

} // namespace PlanFile

namespace {

PlanRow row(int number, const QString &location, int line, const QString &zone = {}, const QStringList &extra = {})
{
    PlanRow planned;
    planned.number = static_cast<quint8>(number);
    planned.location = location;
    planned.zone = zone;
    planned.extra = extra;
    planned.line = line;
    return planned;
}

// An earlierLine of 0 stands for no earlier line. Only Duplicate entries in these tests name one.
LeftOutLine leftOut(int line, LeftOutLine::Why why, const QString &number, int earlierLine = 0)
{
    return {line, why, number, earlierLine};
}

// The whole outcome is wanted: a failure where a plan is expected is shown.
PlanFile::Reading readingOf(const PlanFile::Outcome &outcome)
{
    // When parse refused the bytes, the reading's rows are empty. Logging the failure here means
    // the later row comparison shows why.
    if (outcome.failure)
        qWarning("%s", PlanFile::toString(*outcome.failure));
    return outcome.reading;
}

const QList<PlanRow> hallAndReception = {row(1, u"一楼大厅"_s, 2, u"A区"_s), row(2, u"前台"_s, 3, u"B区"_s)};

// 号码,位置,分区 / 1,一楼大厅,A区 / 2,前台,B区 as GBK.
const QByteArray gbkHallAndReception("\xBA\xC5\xC2\xEB,\xCE\xBB\xD6\xC3,\xB7\xD6\xC7\xF8\r\n"
                                     "1,\xD2\xBB\xC2\xA5\xB4\xF3\xCC\xFC,A\xC7\xF8\r\n"
                                     "2,\xC7\xB0\xCC\xA8,B\xC7\xF8\r\n");

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

} // namespace

void TestPlanFile::readsEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PlanEncoding>("encoding");
    QTest::addColumn<QList<PlanRow>>("rows");

    const QString text = u"号码,位置,分区\r\n1,一楼大厅,A区\r\n2,前台,B区\r\n"_s;
    // Each row expects the same rows whatever the encoding, the encoding parse reports, and no
    // alternative reading.
    QTest::newRow("GBK, as Chinese Excel's CSV") << gbkHallAndReception << PlanEncoding::Gb18030 << hallAndReception;
    QTest::newRow("UTF-8 after a byte-order mark, as Excel's CSV UTF-8")
        << "\xEF\xBB\xBF"_ba + utf8(text) << PlanEncoding::Utf8 << hallAndReception;
    // Without a byte-order mark, UTF-8 is still recognised from the bytes alone.
    QTest::newRow("UTF-8 without a byte-order mark") << utf8(text) << PlanEncoding::Utf8 << hallAndReception;
    // 大厅 in UTF-8 reads as 澶у巺 in GB18030.
    QTest::newRow("UTF-8 ideographs that GB18030 reads too")
        << utf8(u"number,location\n1,大厅\n"_s) << PlanEncoding::Utf8 << QList<PlanRow>{row(1, u"大厅"_s, 2)};
    // Bytes that are all ASCII are reported as Ascii, not Utf8, although both would decode them.
    QTest::newRow("ASCII") << "number,location\n1,Hall\n"_ba << PlanEncoding::Ascii
                           << QList<PlanRow>{row(1, u"Hall"_s, 2)};
    // 1,前台 under a GBK header, which UTF-8 does not read.
    QTest::newRow("GBK that would be UTF-8 without its header")
        << "\xBA\xC5\xC2\xEB,\xCE\xBB\xD6\xC3\r\n1,\xC7\xB0\xCC\xA8\r\n"_ba << PlanEncoding::Gb18030
        << QList<PlanRow>{row(1, u"前台"_s, 2)};
}

void TestPlanFile::readsEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PlanEncoding, encoding);
    QFETCH(QList<PlanRow>, rows);

    const PlanFile::Outcome outcome = PlanFile::parse(bytes);
    const PlanFile::Reading reading = readingOf(outcome);
    QCOMPARE(reading.plan.rows, rows);
    QCOMPARE(reading.encoding, encoding);
    // None of these inputs can be read two ways, so no second reading is offered.
    QVERIFY(!outcome.alternative);
}

void TestPlanFile::asksWhichEncodingIsMeant_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("asUtf8");
    QTest::addColumn<QString>("asGb18030");

    // GBK's 前台 is C7 B0 CC A8, two of UTF-8's two-byte characters.
    QTest::newRow("a short GBK location under an English header")
        << "number,location\r\n2,\xC7\xB0\xCC\xA8\r\n"_ba << u"ǰ̨"_s << u"前台"_s;
    // An accented letter in UTF-8 is also valid GB18030, so both readings come back, as the second
    // column shows.
    QTest::newRow("a UTF-8 letter with an accent") << utf8(u"number,location\n2,Café\n"_s) << u"Café"_s << u"Caf茅"_s;
}

void TestPlanFile::asksWhichEncodingIsMeant()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, asUtf8);
    QFETCH(QString, asGb18030);

    const PlanFile::Outcome outcome = PlanFile::parse(bytes);
    QCOMPARE(readingOf(outcome).plan.rows, QList<PlanRow>{row(2, asUtf8, 2)});
    QCOMPARE(outcome.reading.encoding, PlanEncoding::Utf8);
    QVERIFY(outcome.alternative);
    QCOMPARE(outcome.alternative->plan.rows, QList<PlanRow>{row(2, asGb18030, 2)});
    QCOMPARE(outcome.alternative->encoding, PlanEncoding::Gb18030);
}

void TestPlanFile::findsColumnsByTheirHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("extraColumns");
    QTest::addColumn<QList<PlanRow>>("rows");

    // The number, location and zone columns are found by their header names, in Chinese or
    // English. Several names are accepted for each, and the columns may stand in any order.
    QTest::newRow("号码, 位置, 分区") << u"号码,位置,分区\n7,大厅,A区\n"_s << QStringList()
                                      << QList<PlanRow>{row(7, u"大厅"_s, 2, u"A区"_s)};
    QTest::newRow("编号, 安装位置, 区域")
        << u"编号,安装位置,区域\n7,大厅,A区\n"_s << QStringList() << QList<PlanRow>{row(7, u"大厅"_s, 2, u"A区"_s)};
    QTest::newRow("地址 in another order")
        << u"区域,地址,位置\nA区,7,大厅\n"_s << QStringList() << QList<PlanRow>{row(7, u"大厅"_s, 2, u"A区"_s)};
    QTest::newRow("English in any case, with blanks")
        << u" Zone ,NUMBER,  location\nA,7,Hall\n"_s << QStringList() << QList<PlanRow>{row(7, u"Hall"_s, 2, u"A"_s)};
    // U+3000, the ideographic space, is trimmed as ASCII blanks are. A plan with no location
    // column gives rows with an empty location.
    QTest::newRow("an ideographic space around a name")
        << u"\u3000号码\u3000\n7\n"_s << QStringList() << QList<PlanRow>{row(7, {}, 2)};
    QTest::newRow("the number alone") << u"号码\n7\n"_s << QStringList() << QList<PlanRow>{row(7, {}, 2)};
    // Columns with unknown names go to extraColumns in file order, and each row's extra holds
    // those fields in the same order.
    QTest::newRow("further columns kept in their order")
        << u"序号,号码,功率,位置,备注\n1,7,10W,大厅,门口\n"_s << QStringList{u"序号"_s, u"功率"_s, u"备注"_s}
        << QList<PlanRow>{row(7, u"大厅"_s, 2, {}, {u"1"_s, u"10W"_s, u"门口"_s})};
    // Only the first column recognised as a number column gives the number. A second such column
    // becomes an extra column.
    QTest::newRow("a second number column is a further one")
        << u"编号,号码\n7,12\n"_s << QStringList{u"号码"_s} << QList<PlanRow>{row(7, {}, 2, {}, {u"12"_s})};
    // A line shorter than the header pads its missing fields with null strings, so extra keeps one
    // entry per extra column.
    QTest::newRow("a short line's missing fields are empty")
        << u"号码,位置,分区,备注\n7,大厅\n"_s << QStringList{u"备注"_s}
        << QList<PlanRow>{row(7, u"大厅"_s, 2, {}, {QString()})};
}

void TestPlanFile::findsColumnsByTheirHeader()
{
    QFETCH(QString, text);
    QFETCH(QStringList, extraColumns);
    QFETCH(QList<PlanRow>, rows);

    const PlanFile::Reading reading = readingOf(PlanFile::parse(utf8(text)));
    QCOMPARE(reading.plan.rows, rows);
    QCOMPARE(reading.plan.extraColumns, extraColumns);
}

void TestPlanFile::readsNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("number");

    // Accepted forms: blanks around the digits, a point followed only by zeros, full-width digits
    // and point, and leading zeros. 1 and 127 are the inclusive bounds.
    QTest::newRow("digits") << u"12"_s << 12;
    QTest::newRow("blanks around") << u" 12 "_s << 12;
    QTest::newRow("a spreadsheet's 12.0") << u"12.0"_s << 12;
    QTest::newRow("two zeros after the point") << u"12.00"_s << 12;
    QTest::newRow("full-width digits") << u"１２"_s << 12;
    QTest::newRow("full-width digits with a full-width point") << u"１２．０"_s << 12;
    QTest::newRow("a leading zero") << u"012"_s << 12;
    QTest::newRow("the first address") << u"1"_s << 1;
    QTest::newRow("the last address") << u"127"_s << 127;
}

void TestPlanFile::readsNumbers()
{
    QFETCH(QString, field);
    QFETCH(int, number);

    const PlanFile::Reading reading = readingOf(PlanFile::parse(utf8(u"号码,位置\n"_s + field + u",大厅\n"_s)));
    QCOMPARE(reading.plan.rows, QList<PlanRow>{row(number, u"大厅"_s, 2)});
    QCOMPARE(reading.leftOut, QList<LeftOutLine>());
}

void TestPlanFile::leavesOutLinesWithoutANumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<LeftOutLine::Why>("why");

    // An empty or blank field is NoNumber. A whole number outside 1..127 is OutOfRange, and 0.0
    // counts as one, so the trailing zeros are dropped before the range check. Anything else, such
    // as a fraction, sign, exponent or letters, is NotANumber.
    QTest::newRow("empty") << QString() << LeftOutLine::Why::NoNumber;
    QTest::newRow("blanks") << u"  "_s << LeftOutLine::Why::NoNumber;
    QTest::newRow("zero") << u"0"_s << LeftOutLine::Why::OutOfRange;
    QTest::newRow("one past the last address") << u"128"_s << LeftOutLine::Why::OutOfRange;
    QTest::newRow("four digits") << u"1000"_s << LeftOutLine::Why::OutOfRange;
    QTest::newRow("zero as 0.0") << u"0.0"_s << LeftOutLine::Why::OutOfRange;
    QTest::newRow("a fraction") << u"12.5"_s << LeftOutLine::Why::NotANumber;
    QTest::newRow("a point and no digits") << u"."_s << LeftOutLine::Why::NotANumber;
    QTest::newRow("a sign") << u"-3"_s << LeftOutLine::Why::NotANumber;
    QTest::newRow("an exponent") << u"1E1"_s << LeftOutLine::Why::NotANumber;
    QTest::newRow("text") << u"十二"_s << LeftOutLine::Why::NotANumber;
    QTest::newRow("digits and text") << u"12号"_s << LeftOutLine::Why::NotANumber;
}

void TestPlanFile::leavesOutLinesWithoutANumber()
{
    QFETCH(QString, field);
    QFETCH(LeftOutLine::Why, why);

    const PlanFile::Reading reading =
        readingOf(PlanFile::parse(utf8(u"号码,位置\n5,走廊\n"_s + field + u",大厅\n6,前台\n"_s)));
    QCOMPARE(reading.plan.rows, (QList<PlanRow>{row(5, u"走廊"_s, 2), row(6, u"前台"_s, 4)}));
    // The left-out entry holds the field's trimmed text as written, not a normalised number.
    QCOMPARE(reading.leftOut, QList<LeftOutLine>{leftOut(3, why, field.trimmed())});
}

void TestPlanFile::leavesOutANumberPlannedTwice()
{
    // Duplicates are found by the number's value, so 5.0 and the full-width 7 match 5 and 7.
    // earlierLine names the line that was kept, never a left-out one. Lines with no number give no
    // earlierLine and do not stop a later line.
    const QString text = u"号码,位置\n"
                         u"5,东\n"   // 2
                         u"7,西\n"   // 3
                         u"5,南\n"   // 4: again
                         u"x,北\n"   // 5: no number, and no earlier line for a later one
                         u"5.0,中\n" // 6: again, written otherwise
                         u"７,上\n"  // 7: again, in full-width
                         u"x,下\n"_s;
    const PlanFile::Reading reading = readingOf(PlanFile::parse(utf8(text)));
    QCOMPARE(reading.plan.rows, (QList<PlanRow>{row(5, u"东"_s, 2), row(7, u"西"_s, 3)}));
    // Left-out lines are reported in file order.
    QCOMPARE(reading.leftOut, (QList<LeftOutLine>{
                                  leftOut(4, LeftOutLine::Why::Duplicate, u"5"_s, 2),
                                  leftOut(5, LeftOutLine::Why::NotANumber, u"x"_s),
                                  leftOut(6, LeftOutLine::Why::Duplicate, u"5.0"_s, 2),
                                  leftOut(7, LeftOutLine::Why::Duplicate, u"７"_s, 3),
                                  leftOut(8, LeftOutLine::Why::NotANumber, u"x"_s),
                              }));
}

// Each zone is a bus of its own: a large building numbers each from 1.
void TestPlanFile::sameNumberInAnotherZoneIsAnotherLoudspeaker()
{
    const QString text = u"号码,位置,分区\n"
                         u"5,东,一区\n"    // 2
                         u"5,西,二区\n"    // 3
                         u"5,南,一区\n"_s; // 4: again in 一区
    const PlanFile::Reading reading = readingOf(PlanFile::parse(utf8(text)));
    QCOMPARE(reading.plan.rows, (QList<PlanRow>{row(5, u"东"_s, 2, u"一区"_s), row(5, u"西"_s, 3, u"二区"_s)}));
    QCOMPARE(reading.leftOut, QList<LeftOutLine>{leftOut(4, LeftOutLine::Why::Duplicate, u"5"_s, 2)});
}

void TestPlanFile::readsCsvAsExcelWritesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<PlanRow>>("rows");
    QTest::addColumn<QList<LeftOutLine>>("leftOut");

    const QList<LeftOutLine> none;
    // Quoting follows common CSV practice: commas inside quotes stay in the field, a doubled quote
    // inside quotes becomes one quote, and quoted header names and numbers are read like unquoted
    // ones.
    QTest::newRow("a quoted comma") << u"号码,位置\r\n1,\"大厅,东侧\"\r\n"_s
                                    << QList<PlanRow>{row(1, u"大厅,东侧"_s, 2)} << none;
    QTest::newRow("doubled quotes") << u"号码,位置\r\n1,\"\"\"会议室\"\" 门口\"\r\n"_s
                                    << QList<PlanRow>{row(1, u"\"会议室\" 门口"_s, 2)} << none;
    QTest::newRow("a quoted number") << u"\"号码\",\"位置\"\r\n\"1\",\"大厅\"\r\n"_s
                                     << QList<PlanRow>{row(1, u"大厅"_s, 2)} << none;
    QTest::newRow("line breaks in a quoted field, lines counted on")
        << u"号码,位置\r\n1,\"大厅\r\n东侧\n\"\"门\"\"\"\r\n2,走廊\r\n"_s
        << QList<PlanRow>{row(1, u"大厅\r\n东侧\n\"门\""_s, 2), row(2, u"走廊"_s, 5)} << none;
    QTest::newRow("LF line ends") << u"号码,位置\n1,大厅\n2,走廊\n"_s
                                  << QList<PlanRow>{row(1, u"大厅"_s, 2), row(2, u"走廊"_s, 3)} << none;
    // A lone CR ends a line, just as LF and CRLF do.
    QTest::newRow("CR line ends") << u"号码,位置\r1,大厅\r2,走廊\r"_s
                                  << QList<PlanRow>{row(1, u"大厅"_s, 2), row(2, u"走廊"_s, 3)} << none;
    QTest::newRow("no line end after the last line")
        << u"号码,位置\r\n1,大厅\r\n2,走廊"_s << QList<PlanRow>{row(1, u"大厅"_s, 2), row(2, u"走廊"_s, 3)} << none;
    QTest::newRow("empty lines and lines of empty cells passed over, and counted")
        << u"\r\n,,\r\n号码,位置,分区\r\n\r\n1,大厅,\r\n,,\r\n , ,\r\n2,走廊,\r\n\r\n"_s
        << QList<PlanRow>{row(1, u"大厅"_s, 5), row(2, u"走廊"_s, 8)} << none;
    // A quote inside an unquoted field, or text after a closing quote, leaves that line out as
    // BadQuotes with an empty number. Reading goes on with the next line.
    QTest::newRow("a stray quote leaves its line out")
        << u"号码,位置\n1,3\"门\n2,\"走廊\"东\n3,大厅\n"_s << QList<PlanRow>{row(3, u"大厅"_s, 4)}
        << QList<LeftOutLine>{leftOut(2, LeftOutLine::Why::BadQuotes, {}), leftOut(3, LeftOutLine::Why::BadQuotes, {})};
}

void TestPlanFile::readsCsvAsExcelWritesIt()
{
    QFETCH(QString, text);
    QFETCH(QList<PlanRow>, rows);
    QFETCH(QList<LeftOutLine>, leftOut);

    const PlanFile::Reading reading = readingOf(PlanFile::parse(utf8(text)));
    QCOMPARE(reading.plan.rows, rows);
    QCOMPARE(reading.leftOut, leftOut);
}

void TestPlanFile::refusesWhatIsNoPlan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Failure>("failure");

    const Failure empty{Failure::Why::Empty, {}, 0};
    QTest::newRow("no bytes") << QByteArray() << empty;
    QTest::newRow("a byte-order mark alone") << "\xEF\xBB\xBF"_ba << empty;
    QTest::newRow("empty lines and empty cells") << "\r\n\r\n,,,\r\n \r\n"_ba << empty;
    // NUL bytes mark the input as Binary. The UTF-16 input is refused the same way, since its
    // ASCII letters carry NUL bytes.
    QTest::newRow("NUL bytes, as in an image")
        << "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"_ba << Failure{Failure::Why::Binary, {}, 0};
    QTest::newRow("UTF-16, as Excel's Unicode text") << "\xFF\xFEn\0u\0m\0"_ba << Failure{Failure::Why::Binary, {}, 0};
    // Bytes that neither UTF-8 nor GB18030 decode are UnknownEncoding. A byte-order mark commits
    // the input to UTF-8, so GBK after one is refused too, as is a GBK character cut off at the
    // end.
    QTest::newRow("neither UTF-8 nor GB18030")
        << utf8(u"号码\n"_s) + "\xFF\xFE\n"_ba << Failure{Failure::Why::UnknownEncoding, {}, 0};
    QTest::newRow("a byte-order mark before GBK")
        << "\xEF\xBB\xBF\xBA\xC5\xC2\xEB\r\n1\r\n"_ba << Failure{Failure::Why::UnknownEncoding, {}, 0};
    QTest::newRow("a GBK character cut short at the end")
        << "\xBA\xC5\xC2\xEB\r\n1,\xC7"_ba << Failure{Failure::Why::UnknownEncoding, {}, 0};
    // A header with no data lines after it, or with only empty lines after it, is HeaderOnly.
    QTest::newRow("the header only") << utf8(u"号码,位置\r\n"_s) << Failure{Failure::Why::HeaderOnly, {}, 0};
    QTest::newRow("the header and empty lines")
        << utf8(u"号码,位置\r\n\r\n,\r\n"_s) << Failure{Failure::Why::HeaderOnly, {}, 0};
    QTest::newRow("a quote that never ends")
        << utf8(u"号码,位置\n1,\"大厅\n2,走廊\n3,前台\n"_s) << Failure{Failure::Why::UnendedQuote, {}, 2};
    QTest::newRow("a quote reopened by a doubled quote, and never ended")
        << utf8(u"号码,位置\n1,大厅\n2,\"走廊\n\"\"东\n"_s) << Failure{Failure::Why::UnendedQuote, {}, 3};
    // The number column's name must match a header cell whole. A name that only contains it does
    // not count.
    QTest::newRow("no number column") << utf8(u"位置,分区\n大厅,A区\n"_s)
                                      << Failure{Failure::Why::NoNumberColumn, {}, 0};
    QTest::newRow("a number column's name within another")
        << utf8(u"号码表,位置\n1,大厅\n"_s) << Failure{Failure::Why::NoNumberColumn, {}, 0};
}

void TestPlanFile::refusesWhatIsNoPlan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Failure, failure);

    const PlanFile::Outcome outcome = PlanFile::parse(bytes);
    // A refusal comes with no rows and no alternative reading.
    QCOMPARE(outcome.failure, std::optional<Failure>(failure));
    QCOMPARE(outcome.reading.plan.rows, QList<PlanRow>());
    QVERIFY(!outcome.alternative);
}

void TestPlanFile::readsAFileNamedAfterIt()
{
    // The file name has blanks, ideographs and a second dot. Only the final ".csv" is dropped to
    // give the plan's name.
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"1号楼 B座.v2.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gbkHallAndReception);
    file.close();

    const PlanFile::Outcome outcome = PlanFile::read(path);
    QCOMPARE(readingOf(outcome).plan.rows, hallAndReception);
    QCOMPARE(outcome.reading.plan.name, u"1号楼 B座.v2"_s);
    QCOMPARE(outcome.reading.encoding, PlanEncoding::Gb18030);
    // The name comes from read and its path. parse alone leaves it empty.
    QCOMPARE(PlanFile::parse(gbkHallAndReception).reading.plan.name, QString());
}

void TestPlanFile::refusesALargeFileUnread_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("refused");

    // A sparse file of zeros: were it read, it would be refused as binary.
    QTest::newRow("a byte past 50 MB") << PlanFile::SizeLimit + 1 << PlanFile::SizeLimit << true;
    // The refusal is for a size above the limit: one byte over is refused, while exactly the limit
    // is read.
    QTest::newRow("a byte past a smaller limit") << qint64(1001) << qint64(1000) << true;
    QTest::newRow("at the limit") << qint64(1000) << qint64(1000) << false;
}

void TestPlanFile::refusesALargeFileUnread()
{
    QFETCH(qint64, size);
    QFETCH(qint64, limit);
    QFETCH(bool, refused);

    const QTemporaryDir folder;
    const QString path = folder.filePath(u"plan.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // resize grows the new file with zero bytes without writing them.
    QVERIFY(file.resize(size));
    file.close();

    const std::optional<Failure> failure = PlanFile::read(path, limit).failure;
    QVERIFY(failure);
    // TooLarge means the file was refused before it was read. At the limit the zeros are read and
    // refused as Binary, which shows the limit is inclusive.
    QCOMPARE(failure->why, refused ? Failure::Why::TooLarge : Failure::Why::Binary);
}

void TestPlanFile::carriesTheSystemsWordsForAnUnreadableFile_data()
{
    QTest::addColumn<Unreadable>("place");

    // Nothing is ever created at the path, so it does not exist.
    QTest::newRow("vanished") << Unreadable::Nothing;
    QTest::newRow("a folder") << Unreadable::Folder;
#ifdef Q_OS_UNIX
    QTest::newRow("no permission to read") << Unreadable::FileWithoutPermission;
#endif
}

void TestPlanFile::carriesTheSystemsWordsForAnUnreadableFile()
{
    QFETCH(Unreadable, place);

    const QTemporaryDir folder;
    const QString path = folder.filePath(u"plan.csv"_s);
    if (place == Unreadable::Folder)
        QVERIFY(QDir(folder.path()).mkdir(u"plan.csv"_s));
    if (place == Unreadable::FileWithoutPermission) {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root reads a file whatever its permissions");
#endif
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("number\n1\n");
        file.close();
        // With only the owner's write permission, opening the file for reading fails for anyone
        // but root.
        QVERIFY(file.setPermissions(QFile::WriteOwner));
    }

    QFile opened(path);
    QVERIFY(!opened.open(QIODevice::ReadOnly));
    const std::optional<Failure> failure = PlanFile::read(path).failure;
    QCOMPARE(failure, std::optional<Failure>(Failure{Failure::Why::Unreadable, opened.errorString(), 0}));
    // This keeps the comparison from passing on two empty reasons.
    QVERIFY(!failure->reason.isEmpty());
}

// A large building's plan, in GBK as most come; QBENCHMARK reports its time
// (2,000 lines take a few milliseconds).
void TestPlanFile::readsTwoThousandLines()
{
    // The header has four columns, and the fourth becomes an extra column. Each line's location is
    // quoted and contains a comma, so every line goes through the quoted-field path.
    QByteArray bytes("\xBA\xC5\xC2\xEB,\xCE\xBB\xD6\xC3,\xB7\xD6\xC7\xF8,\xB1\xB8\xD7\xA2\r\n");
    for (int line = 2; line <= 2001; ++line) {
        bytes += QByteArray::number((line - 2) % LastAddress + 1)
                 + ",\"3\xBA\xC5\xC2\xA5 12\xB2\xE3, \xB6\xAB\xB2\xE0\xD7\xDF\xC0\xC8\",A\xC7\xF8,10W\r\n";
    }
    PlanFile::Outcome outcome;
    // QBENCHMARK may run its block several times, and outcome keeps the last run's result.
    QBENCHMARK
    {
        outcome = PlanFile::parse(bytes);
    }
    const PlanFile::Reading reading = readingOf(outcome);
    // With 127 rows kept, 2000 - 127 = 1873 lines are left out, each as a Duplicate.
    QCOMPARE(reading.plan.rows.size(), qsizetype(LastAddress));
    QCOMPARE(reading.plan.rows.constLast(), row(LastAddress, u"3号楼 12层, 东侧走廊"_s, 128, u"A区"_s, {u"10W"_s}));
    QCOMPARE(reading.leftOut.size(), qsizetype(2000 - LastAddress));
    QCOMPARE(reading.leftOut.constLast(), leftOut(2001, LeftOutLine::Why::Duplicate, u"95"_s, 96));
}

QTEST_GUILESS_MAIN(TestPlanFile)
#include "tst_planfile.moc"
