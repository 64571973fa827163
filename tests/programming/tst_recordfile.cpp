// SPDX-License-Identifier: MIT

#include "blockedfile.h"
#include "readfile.h"
#include "recordexport.h"
#include "recordfile.h"
#include "smallfilesystem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <thread>

// The record's file on the disk: appended to a line at a time, read back,
// exported, and what happens where it cannot be written.
class TestRecordFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appends_data();
    void appends();
    void appendFails_data();
    void appendFails();
    void failedAppendLeavesTheFileAsItWas_data();
    void failedAppendLeavesTheFileAsItWas();
    void copiesAppendingAtOnce();
    void readsFiles_data();
    void readsFiles();
    void exports();
    void stoppedExportLeavesNothing();
    void exportedFormulasAreText();
    void exportToAFolderThatCannotBeWritten();
};

Q_DECLARE_METATYPE(FileFailure::Cause)
Q_DECLARE_METATYPE(SmallFileSystem::Access)

namespace {

const QByteArray header =
    QByteArrayLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因,批次标记,批次序号,位置\r\n");
const QByteArray line = QByteArrayLiteral(
    "1,2026-03-01T09:31:12.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,12,7F 8C AA 59,已发送,\r\n");
// The same send as formats 2 and 3 have it, and the header of format 2.
const QByteArray header2 = QByteArrayLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因,批次标记,批次序号\r\n");
const QByteArray line2 = "2" + line.mid(1).chopped(2) + ",0a1b2c3d,1\r\n";
const QByteArray line3 = "3" + line2.mid(1).chopped(2) + ",\"B1, \"\"机房\"\"\"\r\n";

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

void TestRecordFile::appends_data()
{
    QTest::addColumn<QString>("place"); // below the test's folder
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file in a new folder, header first")
        << QStringLiteral("Tavro/speaker-address/record.csv") << QByteArray() << false << header + line;
    QTest::newRow("empty file, header first") << QStringLiteral("record.csv") << QByteArray() << true << header + line;
    QTest::newRow("line added at the end")
        << QStringLiteral("record.csv") << header + line << true << header + line + line;
    QTest::newRow("a cut last line is ended first")
        << QStringLiteral("record.csv") << header + line.first(50) << true << header + line.first(50) + "\r\n" + line;
    QTest::newRow("a line ended by a lone CR is not ended again")
        << QStringLiteral("record.csv") << header + line.chopped(1) << true << header + line.chopped(1) + line;
    QTest::newRow("a foreign file is added to, not replaced")
        << QStringLiteral("record.csv") << QByteArray("a,b\nc,d\n") << true << QByteArray("a,b\nc,d\n") + line;
}

void TestRecordFile::appends()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, before);
    QFETCH(bool, existed);
    QFETCH(QByteArray, after);

    const QTemporaryDir dir;
    const QString path = dir.filePath(place);
    if (existed)
        write(path, before);

    QCOMPARE(RecordFile::append(path, line), std::nullopt);
    QCOMPARE(readFile(path), after);
}

void TestRecordFile::appendFails_data()
{
    using BlockedFile::Obstacle;
    using Cause = FileFailure::Cause;
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<Cause>("cause");
    QTest::newRow("the record is a folder") << Obstacle::Directory << Cause::Other;
    QTest::newRow("its folder is a file") << Obstacle::FolderIsAFile << Cause::Other;
    QTest::newRow("full disk") << Obstacle::FullDisk << Cause::NoSpace;
    QTest::newRow("read-only folder") << Obstacle::ReadOnlyFolder << Cause::NoPermission;
    // Not "no such file": why the folder is missing.
    QTest::newRow("a folder that may not be made") << Obstacle::FolderNotMade << Cause::NoPermission;
    // Written, but never on a disk: the line is not reported as kept.
    QTest::newRow("a pipe, which cannot be synced to a disk") << Obstacle::Pipe << Cause::Other;
}

void TestRecordFile::appendFails()
{
    QFETCH(BlockedFile::Obstacle, obstacle);
    QFETCH(FileFailure::Cause, cause);

    const QTemporaryDir dir;
    const BlockedFile::Place place = BlockedFile::place(obstacle, dir);
    const std::optional<FileFailure> failure = RecordFile::append(place.path, line);
    QVERIFY(failure);
    QCOMPARE(failure->reason, place.reason);
    QCOMPARE(failure->cause, cause);
}

// A file system of its own fills up within the line, or takes no writes at
// all: the line goes in whole or not at all.
void TestRecordFile::failedAppendLeavesTheFileAsItWas_data()
{
    using Access = SmallFileSystem::Access;
    using Cause = FileFailure::Cause;
    QTest::addColumn<Access>("access");
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<int>("error");

    // The file ends 30 bytes short of a block of the disk: the line's first
    // 30 bytes still fit, the rest does not.
    const QByteArray foreign = "x," + QByteArray(4096 - 30 - header.size() - 4, 'x') + "\r\n";
    QTest::newRow("the disk fills up within the line")
        << Access::ReadWrite << header + foreign << Cause::NoSpace << ENOSPC;
    QTest::newRow("a read-only file system") << Access::ReadOnly << QByteArray() << Cause::ReadOnly << EROFS;
}

void TestRecordFile::failedAppendLeavesTheFileAsItWas()
{
    QFETCH(SmallFileSystem::Access, access);
    QFETCH(QByteArray, before);
    QFETCH(FileFailure::Cause, cause);
    QFETCH(int, error);

    const SmallFileSystem disk(64 * 1024, access);
    if (!disk.isMounted())
        QSKIP("A file system of the test's own could not be mounted here.");
    const QString path = disk.filePath(QStringLiteral("record.csv"));
    if (!before.isEmpty())
        write(path, before);
    disk.fill();

    const std::optional<FileFailure> failure = RecordFile::append(path, line);
    QVERIFY(failure);
    QCOMPARE(failure->cause, cause);
    QCOMPARE(failure->reason, BlockedFile::systemError(error));
    QCOMPARE(QFile::exists(path), !before.isEmpty());
    if (!before.isEmpty())
        QCOMPARE(readFile(path), before);
}

// Copies of the program, here threads each with the file open on its own,
// start a new record at once: one header, every line whole, none empty.
void TestRecordFile::copiesAppendingAtOnce()
{
    constexpr int Copies = 4;
    constexpr int Lines = 200;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.csv"));
    std::vector<std::thread> copies;
    std::atomic<int> failures = 0;
    for (int copy = 0; copy < Copies; ++copy) {
        copies.emplace_back([&path, &failures] {
            for (int i = 0; i < Lines; ++i) {
                if (RecordFile::append(path, line))
                    ++failures;
            }
        });
    }
    for (std::thread &copy : copies)
        copy.join();

    QCOMPARE(failures.load(), 0);
    QCOMPARE(readFile(path), header + line.repeated(Copies * Lines));
}

void TestRecordFile::readsFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("error");

    QTest::newRow("no file yet: an empty record") << QStringLiteral("none") << 0 << false;
    QTest::newRow("a record") << QStringLiteral("record") << 2 << false;
    QTest::newRow("a folder in its place") << QStringLiteral("folder") << 0 << true;
}

void TestRecordFile::readsFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, lines);
    QFETCH(bool, error);

    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.csv"));
    if (kind == u"record")
        write(path, header + line + line);
    else if (kind == u"folder")
        QDir().mkpath(path);

    const RecordFile::Contents contents = RecordFile::read(path);
    QCOMPARE(contents.entries.size(), lines);
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(!contents.error.isEmpty(), error);
}

// The byte-order mark, the header of the newest format, then the record's own
// lines, each in its own format; lines that could not be read are left out.
void TestRecordFile::exports()
{
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    write(recordFile, header2 + line + line2 + line.first(30) + "\r\n" + header + line3);

    const QString target = dir.filePath(QStringLiteral("音箱地址记录-20260301.csv"));
    QList<qint64> told;
    const ExportOutcome outcome = exportRecord(recordFile, target, [&told](qint64 done, qint64) {
        told.append(done);
        return true;
    });
    QCOMPARE(outcome.lines, 3);
    QCOMPARE(outcome.skipped, 1);
    QVERIFY(!outcome.cancelled);
    QCOMPARE(outcome.unreadable, QString());
    QCOMPARE(outcome.unwritable, QString());
    QCOMPARE(readFile(target), "\xEF\xBB\xBF" + header + line + line2 + line3);
    const QList<RecordEntry> exported = RecordFile::read(target).entries;
    QCOMPARE(exported.size(), 3);
    QCOMPARE(exported.constLast().location, QStringLiteral("B1, \"机房\""));
    QCOMPARE(told, QList<qint64>{QFileInfo(recordFile).size()});
}

// A record of many pieces, stopped after its first: the target is as it was
// (here: none), and nothing else is left in its folder.
void TestRecordFile::stoppedExportLeavesNothing()
{
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    write(recordFile, header + line.repeated(20000));
    const QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("export.csv"));

    int pieces = 0;
    const ExportOutcome outcome = exportRecord(recordFile, target, [&pieces](qint64 done, qint64 total) {
        ++pieces;
        return done < total / 2;
    });

    QVERIFY(outcome.cancelled);
    QVERIFY(pieces >= 1);
    QVERIFY(outcome.lines < 20000);
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Fields that a spreadsheet would run as formulas, as a record edited by
// hand may hold them: read back as a spreadsheet reads CSV (Python's csv
// module), each cell begins with an apostrophe; the record keeps them as
// they are.
void TestRecordFile::exportedFormulasAreText()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("Python 3 reads the export back; it is not installed.");
    const QStringList devices = {QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"点此\")"),
                                 QStringLiteral("+1+2"),
                                 QStringLiteral("-2+3"),
                                 QStringLiteral("@SUM(A1:A9)"),
                                 QStringLiteral("\t=1+1"),
                                 QStringLiteral("/dev/ttyUSB0")};
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    RecordEntry sent = *parseRecordEntry(QString::fromUtf8(line.chopped(2)));
    for (const QString &device : devices) {
        sent.device = device;
        QCOMPARE(RecordFile::append(recordFile, formatRecordEntry(sent)), std::nullopt);
    }
    const RecordFile::Contents record = RecordFile::read(recordFile);
    QCOMPARE(record.entries.size(), devices.size());
    for (qsizetype i = 0; i < devices.size(); ++i)
        QCOMPARE(record.entries[i].device, devices[i]);

    const QString target = dir.filePath(QStringLiteral("export.csv"));
    QCOMPARE(exportRecord(recordFile, target, {}).lines, devices.size());
    QProcess reader;
    reader.start(python,
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
                                 "print(json.dumps([row[4] for row in rows[1:]]))"),
                  target});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    const QJsonArray cells = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    QStringList expected;
    for (const QString &device : devices)
        expected.append(device.startsWith(u'/') ? device : u'\'' + device);
    QCOMPARE(cells.toVariantList(), QVariant(expected).toList());
}

void TestRecordFile::exportToAFolderThatCannotBeWritten()
{
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    write(recordFile, header + line);
    const QString target = BlockedFile::readOnlyFolder(dir) + QStringLiteral("/export.csv");
    const ExportOutcome outcome = exportRecord(recordFile, target, {});
    QVERIFY(!outcome.unwritable.isEmpty());
    QVERIFY(!QFile::exists(target));
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
