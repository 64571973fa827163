// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "csvrow.h"
#include "recordentry.h"
#include "recordfile.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The record's lines as they are written and read back, and whole records as
// a power cut, another program or an editor may have left them.
class TestRecordFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvFields_data();
    void csvFields();
    void formatsOneLine_data();
    void formatsOneLine();
    void readsWhatItCan_data();
    void readsWhatItCan();
    void linesKeepTheirFormat();
};

// Lets RecordEntry serve as a column type of the data tables below, which hold whole entries both
// as input and as the value expected back.
Q_DECLARE_METATYPE(RecordEntry)

namespace {

// The batch starts at 09:30:00 at an offset of UTC+8. This is the "2026-03-01T09:30:00.000+08:00"
// field of every line below.
const QDateTime batchBegan(QDate(2026, 3, 1), QTime(9, 30, 0), Qt::OffsetFromUTC, 8 * 3600);

// The send's time is the batch start plus 60 seconds plus the number, so number 12 gives 09:31:12
// and 127 gives 09:33:07. The batch has no tag and no place is set, which makes such an entry a
// format 1 line unless a row adds a tag.
RecordEntry sentLine(int number, SendOutcome outcome = SendOutcome::Sent, const QDateTime &batch = batchBegan)
{
    RecordEntry line;
    line.time = batch.addSecs(60 + number);
    line.batch = {batch, {}};
    line.port = Port::Com1;
    line.device = QStringLiteral("/dev/ttyUSB0");
    line.number = static_cast<quint8>(number);
    line.frame = buildAddressFrame(static_cast<quint8>(number));
    line.outcome = outcome;
    return line;
}

// Nine columns, those of format 1.
QByteArray header()
{
    return QByteArrayLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因\r\n");
}

// Format 2 adds two columns: the batch's tag and the number's place.
QByteArray header2()
{
    return QByteArrayLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因,批次标记,批次序号\r\n");
}

QByteArray header3()
{
    // Format 3 adds a twelfth column, the location.
    return QByteArrayLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因,批次标记,批次序号,位置\r\n");
}

// The exact bytes that formatRecordEntry writes for sentLine(12).
QByteArray line12()
{
    return QByteArrayLiteral(
        "1,2026-03-01T09:31:12.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,12,7F 8C AA 59,已发送,\r\n");
}

// The same for sentLine(5). The frame field differs from line12's, and with it the number.
QByteArray line5()
{
    return QByteArrayLiteral(
        "1,2026-03-01T09:31:05.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,5,7F 85 AA 50,已发送,\r\n");
}

// Reduces read entries to their numbers, so a row can check both which lines survived and their
// order.
QList<int> numbersOf(const QList<RecordEntry> &lines)
{
    QList<int> numbers;
    for (const RecordEntry &line : lines)
        numbers.append(line.number);
    return numbers;
}

} // namespace

void TestRecordFormat::csvFields_data()
{
    QTest::addColumn<QString>("line");
    // A refusal is marked by an empty list, since any accepted line yields at least one field.
    QTest::addColumn<QStringList>("fields"); // empty: the line is refused

    QTest::newRow("plain fields") << QStringLiteral("1,COM1,12") << QStringList{u"1"_s, u"COM1"_s, u"12"_s};
    // A trailing comma ends in one more empty field, so ",a,," gives four fields, not three.
    QTest::newRow("empty fields kept") << QStringLiteral(",a,,") << QStringList{u""_s, u"a"_s, u""_s, u""_s};
    QTest::newRow("comma in quotes") << QStringLiteral("\"a,b\",c") << QStringList{u"a,b"_s, u"c"_s};
    QTest::newRow("doubled quote") << QStringLiteral("\"say \"\"hi\"\"\",x") << QStringList{u"say \"hi\""_s, u"x"_s};
    QTest::newRow("quoted empty") << QStringLiteral("\"\",x") << QStringList{u""_s, u"x"_s};
    QTest::newRow("Chinese unquoted") << QStringLiteral("已发送,重复") << QStringList{u"已发送"_s, u"重复"_s};
    QTest::newRow("cut inside quotes") << QStringLiteral("1,\"/dev/tty") << QStringList();
    QTest::newRow("quote inside a plain field") << QStringLiteral("ab\"c,d") << QStringList();
    QTest::newRow("text after the closing quote") << QStringLiteral("\"ab\"c,d") << QStringList();
}

// Read as given, and written back the way it was read, every field intact.
void TestRecordFormat::csvFields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);

    const std::optional<QStringList> read = splitCsvRow(line);
    if (fields.isEmpty()) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    QCOMPARE(*read, fields);
    // Joining the fields and splitting them again must give the same fields. This holds even where
    // joinCsvFields has to quote, as with commas or quotes inside a field.
    QCOMPARE(splitCsvRow(joinCsvFields(fields)), std::optional<QStringList>(fields));
}

void TestRecordFormat::formatsOneLine_data()
{
    QTest::addColumn<RecordEntry>("line");
    QTest::addColumn<QByteArray>("written");
    // readBack differs from line only where writing cannot keep a value: line breaks and, in an
    // untagged entry, the location.
    QTest::addColumn<RecordEntry>("readBack");

    const RecordEntry twelve = sentLine(12);
    QTest::newRow("sent") << twelve << line12() << twelve;

    const RecordEntry repeated = sentLine(5, SendOutcome::Repeated);
    QTest::newRow("repeated")
        << repeated
        << QByteArrayLiteral(
               "1,2026-03-01T09:31:05.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,5,7F 85 AA 50,重复,\r\n")
        << repeated;

    // Number 127 moves the time to 09:33:07 (60 + 127 seconds past 09:30). This row also switches
    // the port to COM2.
    RecordEntry lost = sentLine(127, SendOutcome::PortLost);
    lost.port = Port::Com2;
    QTest::newRow("failed, the port lost")
        << lost
        << QByteArrayLiteral("1,2026-03-01T09:33:07.000+08:00,2026-03-01T09:30:00.000+08:00,COM2,/dev/ttyUSB0,127,"
                             "7F FF AA 2A,发送失败,串口已断开\r\n")
        << lost;

    const RecordEntry notTaken = sentLine(127, SendOutcome::NotTaken);
    QTest::newRow("failed, not taken in time")
        << notTaken
        << QByteArrayLiteral("1,2026-03-01T09:33:07.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,127,"
                             "7F FF AA 2A,发送失败,串口没有及时接收数据\r\n")
        << notTaken;

    RecordEntry oddDevice = sentLine(1);
    // The device field is quoted and its quotes are doubled, so its comma does not split the line.
    oddDevice.device = QStringLiteral("COM5, \"left\"");
    QTest::newRow("device with a comma and quotes")
        << oddDevice
        << QByteArrayLiteral(
               "1,2026-03-01T09:31:01.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,\"COM5, \"\"left\"\"\",1,"
               "7F 81 AA 54,已发送,\r\n")
        << oddDevice;

    // The line break is written as a blank, so reading the line back gives the one-line name
    // rather than the original.
    RecordEntry brokenName = sentLine(1);
    brokenName.device = QStringLiteral("/dev/tty\nUSB0");
    RecordEntry oneLineName = brokenName;
    oneLineName.device = QStringLiteral("/dev/tty USB0");
    QTest::newRow("line break in a field becomes a blank")
        << brokenName
        << QByteArrayLiteral(
               "1,2026-03-01T09:31:01.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/tty USB0,1,7F 81 AA 54,已发送,\r\n")
        << oneLineName;

    // A tag alone moves the entry to format 2, with the place written after the tag.
    RecordEntry tagged = sentLine(12);
    tagged.batch.tag = QStringLiteral("0a1b2c3d");
    tagged.place = 4;
    QTest::newRow("format 2: the batch's tag and the number's place")
        << tagged
        << QByteArrayLiteral("2,2026-03-01T09:31:12.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,12,"
                             "7F 8C AA 59,已发送,,0a1b2c3d,4\r\n")
        << tagged;

    // A failed send keeps its reason and leaves the place column empty.
    RecordEntry taggedFailure = sentLine(5, SendOutcome::PortLost);
    taggedFailure.batch.tag = QStringLiteral("0a1b2c3d");
    QTest::newRow("format 2, failed: no place")
        << taggedFailure
        << QByteArrayLiteral("2,2026-03-01T09:31:05.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,5,"
                             "7F 85 AA 50,发送失败,串口已断开,0a1b2c3d,\r\n")
        << taggedFailure;

    // Adding a location to a tagged entry moves it to format 3.
    RecordEntry located = tagged;
    located.location = QStringLiteral("3层 东走廊");
    QTest::newRow("format 3: the planned location")
        << located
        << QByteArrayLiteral("3,2026-03-01T09:31:12.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,12,"
                             "7F 8C AA 59,已发送,,0a1b2c3d,4,3层 东走廊\r\n")
        << located;

    RecordEntry oddLocation = tagged;
    oddLocation.location = QStringLiteral("B1, \"机房\" 门口");
    QTest::newRow("format 3, a location with a comma and quotes")
        << oddLocation
        << QByteArrayLiteral("3,2026-03-01T09:31:12.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,12,"
                             "7F 8C AA 59,已发送,,0a1b2c3d,4,\"B1, \"\"机房\"\" 门口\"\r\n")
        << oddLocation;

    RecordEntry brokenLocation = tagged;
    // CR and LF each become a blank, so "\r\n" turns into two blanks.
    brokenLocation.location = QStringLiteral("大厅\r\n北");
    RecordEntry oneLineLocation = tagged;
    oneLineLocation.location = QStringLiteral("大厅  北");
    QTest::newRow("format 3, line breaks in the location become blanks")
        << brokenLocation
        << QByteArrayLiteral("3,2026-03-01T09:31:12.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,12,"
                             "7F 8C AA 59,已发送,,0a1b2c3d,4,大厅  北\r\n")
        << oneLineLocation;

    RecordEntry locatedFailure = taggedFailure;
    locatedFailure.location = QStringLiteral("门厅");
    QTest::newRow("format 3, failed: a location, no place")
        << locatedFailure
        << QByteArrayLiteral("3,2026-03-01T09:31:05.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,5,"
                             "7F 85 AA 50,发送失败,串口已断开,0a1b2c3d,,门厅\r\n")
        << locatedFailure;

    // Without a tag the entry is written as format 1, and that format has no location column. The
    // location is dropped, so the entry read back is a plain sentLine(12).
    RecordEntry untaggedLocated = sentLine(12);
    untaggedLocated.location = QStringLiteral("门厅");
    QTest::newRow("no tag: format 1, which has no location") << untaggedLocated << line12() << sentLine(12);

    // The same instants in UTC are written with a "Z" suffix: 09:30 at +08:00 becomes 01:30Z.
    RecordEntry utc = sentLine(12, SendOutcome::Sent, batchBegan.toUTC());
    QTest::newRow("UTC as Z")
        << utc
        << QByteArrayLiteral(
               "1,2026-03-01T01:31:12.000Z,2026-03-01T01:30:00.000Z,COM1,/dev/ttyUSB0,12,7F 8C AA 59,已发送,\r\n")
        << utc;
}

void TestRecordFormat::formatsOneLine()
{
    QFETCH(RecordEntry, line);
    QFETCH(QByteArray, written);
    QFETCH(RecordEntry, readBack);

    const QByteArray bytes = formatRecordEntry(line);
    QCOMPARE(bytes, written);
    QVERIFY(bytes.endsWith("\r\n"));
    // parseRecordEntry takes one line without its line end, so the trailing CR LF is cut off
    // first.
    const std::optional<RecordEntry> read = parseRecordEntry(QString::fromUtf8(bytes.chopped(2)));
    QVERIFY(read);
    QVERIFY(*read == readBack);
    // The offset is checked on its own, because two QDateTime values at the same instant compare
    // equal whatever their offsets.
    QCOMPARE(read->time.offsetFromUtc(), readBack.time.offsetFromUtc());
}

void TestRecordFormat::readsWhatItCan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("numbers");
    // skipped counts lines that were refused. Blank lines and our own headers are passed over
    // without being counted.
    QTest::addColumn<int>("skipped");

    const QByteArray twoLines = header() + line12() + line5();
    QTest::newRow("empty file") << QByteArray() << QList<int>{} << 0;
    QTest::newRow("header only") << header() << QList<int>{} << 0;
    QTest::newRow("two lines") << twoLines << QList<int>{12, 5} << 0;
    QTest::newRow("byte-order mark, as exported") << "\xEF\xBB\xBF" + twoLines << QList<int>{12, 5} << 0;
    QTest::newRow("LF line ends") << QByteArray(twoLines).replace("\r\n", "\n") << QList<int>{12, 5} << 0;
    QTest::newRow("CR line ends") << QByteArray(twoLines).replace("\r\n", "\r") << QList<int>{12, 5} << 0;
    // Each kind of line end ends a line, including when they are mixed in one file.
    QTest::newRow("CR, LF and CR LF mixed")
        << header() + line12().chopped(2) + "\r" + line5().chopped(2) + "\n" + line12() << QList<int>{12, 5, 12} << 0;
    QTest::newRow("last line without its line end") << twoLines.chopped(2) << QList<int>{12, 5} << 0;
    // Blank lines and a repeated header are neither entries nor counted as skipped.
    QTest::newRow("empty lines and a second header")
        << header() + line12() + "\r\n\r\n" + header() + line5() << QList<int>{12, 5} << 0;

    QTest::newRow("last line cut in a field") << header() + line12() + line5().first(40) << QList<int>{12} << 1;
    // "已" takes three bytes in UTF-8. Keeping up to two bytes past its first byte cuts the file
    // inside that character.
    QTest::newRow("last line cut in a character")
        << header() + line12() + line5().first(line5().indexOf("已") + 2) << QList<int>{12} << 1;
    // A cut line followed by a line end is refused, and reading goes on with the next line.
    QTest::newRow("cut line ended by the next one")
        << header() + line12().first(60) + "\r\n" + line5() << QList<int>{5} << 1;
    QTest::newRow("cut line ended by a lone CR")
        << header() + line12().first(60) + "\r" + line5() << QList<int>{5} << 1;
    // Each of the three bad lines ended by a lone CR counts as one skipped line.
    QTest::newRow("damaged lines ended by CR, each counted")
        << header() + "garbage\rmore garbage\r\xFF\xFE\r" + line12() << QList<int>{12} << 3;
    QTest::newRow("a column too many") << header() + line12().chopped(2) + ",x\r\n" + line5() << QList<int>{5} << 1;
    // Cutting at the last comma drops the empty reason field, which leaves eight fields.
    QTest::newRow("a column too few") << header() + line12().left(line12().lastIndexOf(',')) + "\r\n" + line5()
                                      << QList<int>{5} << 1;
    QTest::newRow("bytes that are not UTF-8")
        << header() + QByteArray(line12()).replace("已发送", "\xD2\xD1\xB7\xA2\xCB\xCD") + line5() << QList<int>{5}
        << 1;
    QTest::newRow("a device name that is not UTF-8")
        << header() + QByteArray(line12()).replace("/dev/ttyUSB0", "/dev/tty\xB4\xAE") + line5() << QList<int>{5} << 1;
    // The frame's last byte no longer matches the number, so the line is refused even though its
    // fields are well formed.
    QTest::newRow("frame not the number's")
        << header() + QByteArray(line12()).replace("7F 8C AA 59", "7F 8C AA 58") << QList<int>{} << 1;
    // 140 is refused, while 127 is accepted elsewhere.
    QTest::newRow("number out of range") << header()
                                                + QByteArray(line12()).replace(",12,7F 8C AA 59", ",140,7F 8C AA 59")
                                         << QList<int>{} << 1;
    // A time without an offset is refused rather than taken as local time.
    QTest::newRow("time without offset") << header()
                                                + QByteArray(line12()).replace("09:31:12.000+08:00", "09:31:12.000")
                                         << QList<int>{} << 1;
    QTest::newRow("unknown result") << header() + QByteArray(line12()).replace("已发送", "done") << QList<int>{} << 1;
    QTest::newRow("a port other than COM1 and COM2")
        << header() + QByteArray(line12()).replace(",COM1,", ",COM3,") + line5() << QList<int>{5} << 1;
    // A failure needs one of the known reasons.
    QTest::newRow("a failure for a reason of no send's")
        << header() + QByteArray(line12()).replace("已发送,", "发送失败,why") + line5() << QList<int>{5} << 1;
    // A sent line must have an empty reason.
    QTest::newRow("reason without a failure")
        << header() + QByteArray(line12()).replace("已发送,", "已发送,why") << QList<int>{} << 1;
    // The version field is changed to 2, and the tag and place 1 are appended.
    const QByteArray taggedLine = "2" + line12().mid(1).chopped(2) + ",0a1b2c3d,1\r\n"; // line12 as format 2 writes it
    // A line's own version field picks its columns, so a format 2 line is read under the header of
    // format 1.
    QTest::newRow("format 2 after format 1, as an old record goes on")
        << header() + line5() + header2() + taggedLine << QList<int>{5, 12} << 0;
    // The version and the number of columns must agree in both directions.
    QTest::newRow("format 2 with the columns of format 1")
        << header() + "2" + line12().mid(1) + line5() << QList<int>{5} << 1;
    QTest::newRow("format 1 with the columns of format 2")
        << header() + "1" + taggedLine.mid(1) + line5() << QList<int>{5} << 1;
    // Format 2 needs a tag.
    QTest::newRow("format 2 without a tag")
        << header() + QByteArray(taggedLine).replace("0a1b2c3d", "") + line5() << QList<int>{5} << 1;
    // Place 128 is refused.
    QTest::newRow("format 2, place out of range")
        << header() + QByteArray(taggedLine).replace(",1\r\n", ",128\r\n") + line5() << QList<int>{5} << 1;
    // Unlike a failed send, a sent number must have its place.
    QTest::newRow("format 2, a sent number without its place")
        << header() + QByteArray(taggedLine).replace(",1\r\n", ",\r\n") + line5() << QList<int>{5} << 1;
    // line12 as format 3 writes it, and the same without a location
    const QByteArray locatedLine = "3" + taggedLine.mid(1).chopped(2) + ",\"B1, \"\"机房\"\"\"\r\n";
    // An empty location is allowed in format 3, as the row "format 3 without a location" shows.
    const QByteArray unlocatedLine = "3" + taggedLine.mid(1).chopped(2) + ",\r\n";
    QTest::newRow("formats 1, 2 and 3 in one record, each under its header")
        << header() + line5() + header2() + taggedLine + header3() + locatedLine << QList<int>{5, 12, 12} << 0;
    // Older lines are still read under the header of a newer format.
    QTest::newRow("formats 3, 2 and 1 under the header of format 3")
        << header3() + locatedLine + taggedLine + line5() << QList<int>{12, 12, 5} << 0;
    QTest::newRow("format 3 without a location") << header3() + unlocatedLine << QList<int>{12} << 0;
    QTest::newRow("format 3 with the columns of format 2")
        << header3() + "3" + taggedLine.mid(1) + line5() << QList<int>{5} << 1;
    QTest::newRow("format 2 with the columns of format 3")
        << header3() + "2" + locatedLine.mid(1) + line5() << QList<int>{5} << 1;
    QTest::newRow("format 3 without a tag")
        << header3() + QByteArray(locatedLine).replace("0a1b2c3d", "") + line5() << QList<int>{5} << 1;
    // The file ends inside the opening quote of the location, so the cut last line is refused.
    QTest::newRow("format 3, location cut inside its quotes")
        << header3() + line5() + locatedLine.first(locatedLine.indexOf("机房")) << QList<int>{5} << 1;
    // A version above 3 is refused even when its columns are those of format 3.
    QTest::newRow("later format version") << header3() + "4" + locatedLine.mid(1) + line5() << QList<int>{5} << 1;
    // Only our own header is passed over, so all three lines of a foreign file count as skipped,
    // its header among them.
    QTest::newRow("foreign file") << QByteArrayLiteral("name,age\r\nAlice,30\r\nBob,41\r\n") << QList<int>{} << 3;
    // The foreign header is one skipped line; our lines after it are still read.
    QTest::newRow("foreign header before ours") << "Time;Port;Number\r\n" + twoLines << QList<int>{12, 5} << 1;
    // The size is given because the bytes begin with a NUL. The one LF splits them into two lines,
    // and both are refused.
    QTest::newRow("binary noise") << QByteArray("\x00\xFF\x7F\x8C\xAA\x59\n\x01", 8) << QList<int>{} << 2;
}

void TestRecordFormat::readsWhatItCan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, numbers);
    QFETCH(int, skipped);

    // parse reads bytes rather than a file, so no file error can arise and error must stay empty.
    const RecordFile::Contents contents = RecordFile::parse(bytes);
    QCOMPARE(numbersOf(contents.entries), numbers);
    QCOMPARE(contents.skipped, skipped);
    QCOMPARE(contents.error, QString());
}

// A record of all three formats, read and written again line by line, as an
// export does: every line comes back as it was, and so in its own format.
void TestRecordFormat::linesKeepTheirFormat()
{
    // Place 2 for line5 as a format 2 line, and place 3 for line12 in the next line, which also
    // gets a quoted location.
    const QByteArray tagged = "2" + line5().mid(1).chopped(2) + ",0a1b2c3d,2\r\n";
    const QByteArray located = "3" + line12().mid(1).chopped(2) + ",0a1b2c3d,3,\"B1, \"\"机房\"\"\"\r\n";
    const QByteArray failed = QByteArrayLiteral("3,2026-03-01T09:33:07.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,"
                                                "/dev/ttyUSB0,127,7F FF AA 2A,发送失败,串口已断开,0a1b2c3d,,门厅\r\n");
    // The header is added only for parsing. formatRecordEntry writes lines alone, so the expected
    // bytes leave it out.
    const QByteArray lines = line12() + tagged + located + failed;

    const RecordFile::Contents contents = RecordFile::parse(header3() + lines);
    QCOMPARE(contents.skipped, 0);
    QByteArray written;
    QStringList locations;
    for (const RecordEntry &entry : contents.entries) {
        // Each entry is written in the format its own fields call for: no tag gives format 1, a
        // tag gives format 2, and a tag with a location gives format 3.
        written += formatRecordEntry(entry);
        locations.append(entry.location);
    }
    QCOMPARE(written, lines);
    // Entries read from format 1 and 2 lines come back with an empty location.
    QCOMPARE(locations, (QStringList{{}, {}, u"B1, \"机房\""_s, u"门厅"_s}));
}

QTEST_GUILESS_MAIN(TestRecordFormat)
#include "tst_recordformat.moc"
