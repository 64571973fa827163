// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "blockedfile.h"
#include "contextmenu.h"
#include "filedialoganswerer.h"
#include "messageboxanswerer.h"
#include "readfile.h"
#include "recordfile.h"
#include "smallfilesystem.h"
#include "window.h"

#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RecordEntry)

// The record of every send through the real window: what each send leaves in
// it, a record that cannot be written, and the sent list's menu that brings
// the last batch back, exports the record and opens its folder.
class TestRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everySendIsRecorded();
    void unwritableRecordWarnsOnceAndSendsGoOn_data();
    void unwritableRecordWarnsOnceAndSendsGoOn();
    void fullDiskLeavesTheRecordAsItWas();
    void restoreBringsBackTheLastBatch_data();
    void restoreBringsBackTheLastBatch();
    void restoreOffersEachBatchByName_data();
    void restoreOffersEachBatchByName();
    void exportWritesTheWholeRecord();
    void cancelledExportWritesNothing();
    void exportToAFolderThatCannotBeWritten();
    void cancelledExportLeavesNothing();
    void openFolderShowsTheRecordsFolder();

private:
    // The Documents folder the export suggests is the test's own.
    QTemporaryDir m_home;
};

namespace {

const QString sentText = QStringLiteral("    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。");
const QString repeatedText = sentText + QStringLiteral("注意，此音箱号码可能与前面音箱有重复!!!!!");
const QColor blue(0x00, 0x00, 0xFF);
const QColor red(0xFF, 0x00, 0x00);

// Confirms each number on COM1, opened first.
void send(const Window &window, const QList<int> &numbers)
{
    if (!window.portOpen())
        window.clickPort(Port::Com1);
    QVERIFY(window.portOpen());
    for (const int number : numbers) {
        window.numberBox()->setText(QString::number(number));
        window.confirm();
    }
}

QByteArray framesOf(const QList<int> &numbers)
{
    QByteArray frames;
    for (const int number : numbers)
        frames += buildAddressFrame(static_cast<quint8>(number));
    return frames;
}

// A number of the batch sent from COM1 /dev/ttyUSB0 (the batch's tag ending
// in c3d) or from COM2 /dev/ttyUSB1, a minute after the batch began.
RecordEntry sentLine(const BatchId &batch, int number, int place)
{
    const bool first = batch.tag.endsWith(u"c3d");
    const auto address = static_cast<quint8>(number);
    return {batch.began.addSecs(60 + place),
            batch,
            first ? Port::Com1 : Port::Com2,
            first ? QStringLiteral("/dev/ttyUSB0") : QStringLiteral("/dev/ttyUSB1"),
            address,
            buildAddressFrame(address),
            SendOutcome::Sent,
            place};
}

// Receives what the window asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    UrlCatcher(const UrlCatcher &) = delete;
    UrlCatcher &operator=(const UrlCatcher &) = delete;

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

void TestRecord::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
}

// A line for each press of Confirm that reached the line, failed ones too,
// all in the batch the window began.
void TestRecord::everySendIsRecorded()
{
    Window window;
    MessageBoxAnswerer answerer;
    send(window, {5, 12, 5});
    QCOMPARE(window.com1.read(12), framesOf({5, 12, 5}));
    window.com1.closeMaster();
    window.numberBox()->setText(QStringLiteral("7"));
    window.controls.confirmButton->click();

    QVERIFY(readFile(window.recordFile())
                .startsWith("格式版本,时间,批次,串口,设备,号码,帧,结果,原因,批次标记,批次序号,位置\r\n"));
    const RecordFile::Contents record = RecordFile::read(window.recordFile());
    QCOMPARE(record.skipped, 0);
    QCOMPARE(record.entries.size(), 4);
    const QList<std::pair<int, SendOutcome>> expected = {
        {5, SendOutcome::Sent}, {12, SendOutcome::Sent}, {5, SendOutcome::Repeated}, {7, SendOutcome::PortLost}};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const RecordEntry &line = record.entries[i];
        QCOMPARE(line.number, expected[i].first);
        QCOMPARE(line.outcome, expected[i].second);
        QCOMPARE(line.port, Port::Com1);
        QCOMPARE(line.device, window.com1.slavePath());
        QCOMPARE(line.frame, buildAddressFrame(line.number));
        QCOMPARE(line.batch, record.entries.first().batch);
        QVERIFY(line.time >= line.batch.began);
    }
    QVERIFY(readFile(window.recordFile())
                .endsWith(",发送失败,串口已断开," + record.entries.first().batch.tag.toUtf8() + ",\r\n"));
    // The failed send's own warning, and none about the record.
    QCOMPARE(answerer.boxes.size(), 1);
}

void TestRecord::unwritableRecordWarnsOnceAndSendsGoOn_data()
{
    using BlockedFile::Obstacle;
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("cause"); // before the system's words, if any
    QTest::newRow("full disk") << Obstacle::FullDisk << QStringLiteral("磁盘空间不足");
    QTest::newRow("read-only folder") << Obstacle::ReadOnlyFolder << QStringLiteral("没有写入权限");
    QTest::newRow("a home that may not be written") << Obstacle::FolderNotMade << QStringLiteral("没有写入权限");
    QTest::newRow("a folder in the record's place") << Obstacle::Directory << QString();
}

void TestRecord::unwritableRecordWarnsOnceAndSendsGoOn()
{
    QFETCH(BlockedFile::Obstacle, obstacle);
    QFETCH(QString, cause);

    const QTemporaryDir dir;
    const BlockedFile::Place place = BlockedFile::place(obstacle, dir);
    Window window(Window::RecordIn{place.path});
    MessageBoxAnswerer answerer;
    send(window, {5, 12, 5});

    QCOMPARE(window.com1.read(12), framesOf({5, 12, 5}));
    QCOMPARE(window.sentList(), QStringLiteral(" 5 12 5"));
    QCOMPARE(window.result(), repeatedText);
    QCOMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("系统信息"),
                  QStringLiteral("号码已经发送，但没有写入记录文件！以后的发送也可能不会被记录。"));
    const QString reason = cause.isEmpty() ? place.reason : cause + u'（' + place.reason + u'）';
    QCOMPARE(answerer.boxes[0].informativeText,
             QStringLiteral("文件：%1\n原因：%2").arg(QDir::toNativeSeparators(place.path), reason));
}

// The data folder on a disk so small that a send's line fills it halfway:
// the number goes out, the record stays as it was to the byte, and the box
// says that the disk is full.
void TestRecord::fullDiskLeavesTheRecordAsItWas()
{
    const SmallFileSystem disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP("A file system of the test's own could not be mounted here.");
    const QString recordFile = disk.filePath(QStringLiteral("record.csv"));
    Window window(Window::RecordIn{recordFile});
    MessageBoxAnswerer answerer;
    send(window, {5});
    {
        // Another program's line takes the record to 30 bytes short of a
        // block of the disk, and a file of the test's takes all the rest.
        QFile record(recordFile);
        QVERIFY(record.open(QIODevice::Append));
        record.write("x," + QByteArray(4096 - 30 - int(record.size()) - 4, 'x') + "\r\n");
    }
    disk.fill();
    const QByteArray before = readFile(recordFile);

    send(window, {12});

    QCOMPARE(window.com1.read(8), framesOf({5, 12}));
    QCOMPARE(window.sentList(), QStringLiteral(" 5 12"));
    QCOMPARE(window.result(), sentText);
    QCOMPARE(readFile(recordFile), before);
    QCOMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("系统信息"),
                  QStringLiteral("号码已经发送，但没有写入记录文件！以后的发送也可能不会被记录。"));
    QCOMPARE(answerer.boxes[0].informativeText,
             QStringLiteral("文件：%1\n原因：磁盘空间不足（%2）").arg(recordFile, BlockedFile::systemError(ENOSPC)));
}

// The program ran before and ended; in this run the menu offers its last
// batch, by name, which comes back whole, and a number of it sent again is a
// repeat. Lines spoilt in between are skipped, and said so.
void TestRecord::restoreBringsBackTheLastBatch_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::addColumn<QString>("skipped");

    QTest::newRow("a sound record") << QByteArray() << QString();
    QTest::newRow("two lines spoilt") << QByteArray("1,2026-03-01T08:00:09.000+08:00,2026-03\r\n\xFF\xFE\r\n")
                                      << QStringLiteral("记录中有 2 行无法读取，已跳过。");
}

void TestRecord::restoreBringsBackTheLastBatch()
{
    QFETCH(QByteArray, damage);
    QFETCH(QString, skipped);

    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    QString name;
    {
        Window earlier(Window::RecordIn{recordFile});
        send(earlier, {5, 12});
        QFile record(recordFile);
        QVERIFY(record.open(QIODevice::Append));
        record.write(damage);
        record.close();
        send(earlier, {5});
        const QDateTime began = RecordFile::read(recordFile).entries.constFirst().batch.began;
        name = QStringLiteral("COM1 %1，%2 起，3 个号码")
                   .arg(earlier.com1.slavePath(), began.toString(QStringLiteral("M月d日 HH:mm")));
    }

    Window window(Window::RecordIn{recordFile});
    MessageBoxAnswerer answerer;
    QCOMPARE(window.sentList(), QString());
    QVERIFY(chooseFromContextMenu(window.controls.sentList, QStringLiteral("恢复上次批次"))
                .contains(QStringLiteral("恢复上次批次：") + name));
    QCOMPARE(window.sentList(), QStringLiteral(" 5 12 5"));
    QCOMPARE(window.result(), QStringLiteral("    已恢复 %1。").arg(name) + skipped);
    QCOMPARE(window.resultColour(), blue);
    const QStringList offeredAfter = chooseFromContextMenu(window.controls.sentList, QString());
    QVERIFY(!offeredAfter.join(u'|').contains(QStringLiteral("恢复上次批次")));

    send(window, {12});
    QCOMPARE(window.result(), repeatedText);
    QCOMPARE(window.resultColour(), red);
    const RecordFile::Contents record = RecordFile::read(recordFile);
    QCOMPARE(record.entries.size(), 4);
    QCOMPARE(record.entries.last().outcome, SendOutcome::Repeated);
    QCOMPARE(record.entries.last().batch, record.entries.first().batch);
    QVERIFY(answerer.boxes.isEmpty());
}

// A record that two copies wrote, on two ports: the menu offers both batches
// by name, newest first, in a menu of their own; the one chosen comes back.
// A record of one copy on one port offers its last batch alone.
void TestRecord::restoreOffersEachBatchByName_data()
{
    QTest::addColumn<QList<RecordEntry>>("lines");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("restored");
    QTest::addColumn<QString>("said");

    const QDateTime morning(QDate(2026, 12, 13), QTime(10, 32, 5), Qt::OffsetFromUTC, 8 * 3600);
    const BatchId mine{morning, QStringLiteral("0a1b2c3d")};
    const BatchId other{morning.addSecs(8 * 60), QStringLiteral("9f8e7d6c")};
    const BatchId earlier{morning.addDays(-2), QStringLiteral("0a1b2c3d")};
    const QString minesName = QStringLiteral("COM1 /dev/ttyUSB0，12月13日 10:32 起，3 个号码");
    const QString othersName = QStringLiteral("COM2 /dev/ttyUSB1，12月13日 10:40 起，2 个号码");
    const QList<RecordEntry> twoCopies = {
        sentLine(mine, 1, 1), sentLine(mine, 2, 2),   sentLine(other, 50, 1),
        sentLine(mine, 3, 3), sentLine(other, 51, 2),
    };
    QTest::newRow("two copies on two ports")
        << twoCopies << QStringList{u"恢复上次批次"_s, u"恢复上次批次>"_s + othersName, u"恢复上次批次>"_s + minesName}
        << u"恢复上次批次>COM1"_s << u" 1 2 3"_s << u"    已恢复 "_s + minesName + u"。"_s;
    QTest::newRow("one copy on one port: the last batch alone")
        << QList<RecordEntry>{sentLine(earlier, 9, 1), sentLine(mine, 1, 1), sentLine(mine, 2, 2), sentLine(mine, 3, 3)}
        << QStringList{u"恢复上次批次："_s + minesName} << u"恢复上次批次"_s << u" 1 2 3"_s
        << u"    已恢复 "_s + minesName + u"。"_s;
}

void TestRecord::restoreOffersEachBatchByName()
{
    QFETCH(QList<RecordEntry>, lines);
    QFETCH(QStringList, offered);
    QFETCH(QString, chosen);
    QFETCH(QString, restored);
    QFETCH(QString, said);

    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    for (const RecordEntry &line : lines)
        QCOMPARE(RecordFile::append(recordFile, formatRecordEntry(line)), std::nullopt);
    Window window(Window::RecordIn{recordFile});
    MessageBoxAnswerer answerer;

    const QStringList menu = chooseFromContextMenu(window.controls.sentList, chosen);
    QCOMPARE(menu.filter(QStringLiteral("恢复上次批次")), offered);
    QCOMPARE(window.sentList(), restored);
    QCOMPARE(window.result(), said);
    QVERIFY(answerer.boxes.isEmpty());
}

// Qt's own dialog, offering a file named after today in the Documents
// folder; the file is the record's bytes after a byte-order mark.
void TestRecord::exportWritesTheWholeRecord()
{
    Window window;
    MessageBoxAnswerer answerer;
    send(window, {5, 12, 5});
    const QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("交接.csv"));
    FileDialogAnswerer files(target);

    chooseFromContextMenu(window.controls.sentList, QStringLiteral("导出记录…"));
    QTRY_COMPARE(window.result(), QStringLiteral("    记录已导出，共 3 行。"));

    QCOMPARE(files.dialogs.size(), 1);
    QCOMPARE(files.dialogs[0].title, QStringLiteral("导出记录"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(documents.startsWith(m_home.path()));
    QCOMPARE(files.dialogs[0].offered,
             documents + QStringLiteral("/音箱地址记录-%1.csv").arg(QDate::currentDate().toString(u"yyyyMMdd")));
    QCOMPARE(readFile(target), "\xEF\xBB\xBF" + readFile(window.recordFile()));
    QCOMPARE(window.result(), QStringLiteral("    记录已导出，共 3 行。"));
    QVERIFY(answerer.boxes.isEmpty());
}

void TestRecord::cancelledExportWritesNothing()
{
    Window window;
    MessageBoxAnswerer answerer;
    send(window, {5});
    const QString resultBefore = window.result();
    FileDialogAnswerer files;

    chooseFromContextMenu(window.controls.sentList, QStringLiteral("导出记录…"));

    QCOMPARE(files.dialogs.size(), 1);
    const QFileInfo offered(files.dialogs[0].offered);
    QVERIFY(offered.absolutePath().startsWith(m_home.path()));
    QCOMPARE(offered.dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(window.result(), resultBefore);
    QVERIFY(answerer.boxes.isEmpty());
}

void TestRecord::exportToAFolderThatCannotBeWritten()
{
    Window window;
    MessageBoxAnswerer answerer;
    send(window, {5, 12});
    const QByteArray recordBefore = readFile(window.recordFile());
    const QString resultBefore = window.result();
    const QTemporaryDir dir;
    const QString target = BlockedFile::readOnlyFolder(dir) + QStringLiteral("/export.csv");
    FileDialogAnswerer files(target);

    chooseFromContextMenu(window.controls.sentList, QStringLiteral("导出记录…"));

    QTRY_COMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("系统信息"), QStringLiteral("无法导出记录，请选择其他位置。"));
    QVERIFY2(answerer.boxes[0].informativeText.contains(target), qPrintable(answerer.boxes[0].informativeText));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(readFile(window.recordFile()), recordBefore);
    QCOMPARE(window.result(), resultBefore);
}

// A record of years goes out on a thread of its own: the window answers
// meanwhile, sends and copies numbers, and the export's progress can be
// cancelled, which leaves nothing behind.
void TestRecord::cancelledExportLeavesNothing()
{
    const QTemporaryDir dir;
    const QString recordFile = dir.filePath(QStringLiteral("record.csv"));
    {
        QFile record(recordFile);
        QVERIFY(record.open(QIODevice::WriteOnly));
        const RecordEntry line = sentLine({QDateTime::currentDateTime(), QStringLiteral("0a1b2c3d")}, 9, 1);
        record.write(formatRecordEntry(line).repeated(200000));
    }
    Window window(Window::RecordIn{recordFile});
    MessageBoxAnswerer answerer;
    const QTemporaryDir out;
    FileDialogAnswerer files(out.filePath(QStringLiteral("export.csv")));

    chooseFromContextMenu(window.controls.sentList, QStringLiteral("导出记录…"));
    auto *progress = window.mainWindow.findChild<QProgressDialog *>();
    QVERIFY(progress);
    QVERIFY(!progress->isModal());
    send(window, {5});
    QCOMPARE(window.result(), sentText);
    chooseFromContextMenu(window.controls.sentList, QStringLiteral("复制号码"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5"));
    QVERIFY(!progress->wasCanceled());
    progress->findChild<QPushButton *>()->click();

    QTRY_COMPARE(window.result(), QStringLiteral("    导出已取消，没有写入文件。"));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QTRY_VERIFY(!window.mainWindow.findChild<QProgressDialog *>());
    QVERIFY(answerer.boxes.isEmpty());
}

// Before anything was sent there is no folder yet; it is made to be opened.
void TestRecord::openFolderShowsTheRecordsFolder()
{
    const QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Tavro/speaker-address"));
    Window window(Window::RecordIn{folder + QStringLiteral("/record.csv")});
    MessageBoxAnswerer answerer;
    UrlCatcher desktop;

    chooseFromContextMenu(window.controls.sentList, QStringLiteral("打开记录文件夹"));

    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(answerer.boxes.isEmpty());
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
