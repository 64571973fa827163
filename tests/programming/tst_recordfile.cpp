#include "blockedfile.h"
#include "recordexport.h"
#include "recordfile.h"

#include <QTest>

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
    void readsFiles_data();
    void readsFiles();
    void exports();
    void exportToAFolderThatCannotBeWritten();
};

namespace {

const QByteArray header = QByteArrayLiteral("格式版本,时间,批次,串口,设备,号码,帧,结果,原因\r\n");
const QByteArray line = QByteArrayLiteral(
    "1,2026-03-01T09:31:12.000+08:00,2026-03-01T09:30:00.000+08:00,COM1,/dev/ttyUSB0,12,7F 8C AA 59,已发送,\r\n");

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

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
    QCOMPARE(contentsOf(path), after);
}

void TestRecordFile::appendFails_data()
{
    using BlockedFile::Obstacle;
    QTest::addColumn<Obstacle>("obstacle");
    QTest::newRow("the record is a folder") << Obstacle::Directory;
    QTest::newRow("its folder is a file") << Obstacle::FolderIsAFile;
    QTest::newRow("full disk") << Obstacle::FullDisk;
    QTest::newRow("read-only folder") << Obstacle::ReadOnlyFolder;
    // Written, but never on a disk: the line is not reported as kept.
    QTest::newRow("a pipe, which cannot be synced to a disk") << Obstacle::Pipe;
}

void TestRecordFile::appendFails()
{
    QFETCH(BlockedFile::Obstacle, obstacle);

    const QTemporaryDir dir;
    const BlockedFile::Place place = BlockedFile::place(obstacle, dir);
    const std::optional<QString> failure = RecordFile::append(place.path, line);
    QVERIFY(failure);
    QVERIFY2(failure->contains(place.reason), qPrintable(*failure));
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
    QCOMPARE(contents.lines.size(), lines);
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(!contents.error.isEmpty(), error);
}

// The byte-order mark, then the record's own bytes; lines that could not be
// read are left out.
void TestRecordFile::exports()
{
    const QTemporaryDir dir;
    const QByteArray damaged = line.first(30) + "\r\n";
    const RecordFile::Contents record = RecordFile::parse(header + line + damaged + line);
    QCOMPARE(record.skipped, 1);

    const QString target = dir.filePath(QStringLiteral("音箱地址记录-20260301.csv"));
    QCOMPARE(writeExport(target, exportedRecord(record.lines)), std::nullopt);
    QCOMPARE(contentsOf(target), "\xEF\xBB\xBF" + header + line + line);
}

void TestRecordFile::exportToAFolderThatCannotBeWritten()
{
    const QTemporaryDir dir;
    const QString target = BlockedFile::readOnlyFolder(dir) + QStringLiteral("/export.csv");
    const std::optional<QString> failure = writeExport(target, exportedRecord({}));
    QVERIFY(failure);
    QVERIFY(!failure->isEmpty());
    QVERIFY(!QFile::exists(target));
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
