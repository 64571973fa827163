// SPDX-License-Identifier: MIT

#include "addressframe.h"
#include "contextmenu.h"
#include "filedialoganswerer.h"
#include "messageboxanswerer.h"
#include "planactions.h"
#include "planwindow.h"
#include "readfile.h"
#include "recordfile.h"
#include "window.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

// The job's plan from the installer's side: opened from Chinese Excel's
// file, worked through with Enter, and found again after a restart.
class TestPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsFollowThePlanAndSurviveARestart();
    void rowChosenInThePlanIsOfferedNotSent();
    void fileThatIsNoPlanIsRefused_data();
    void fileThatIsNoPlanIsRefused();
    void linesLeftOutAreListedAndTheRestOpens();
    void handoverIsExportedAsCsvAndPdf();
    void oneNumberInTwoZonesIsSetInEach();
    void fileDroppedOnTheWindowOpensAsAPlan_data();
    void fileDroppedOnTheWindowOpensAsAPlan();
};

namespace {

// 号码,位置,分区 then 12,大堂,一区 / 5,走廊,一区 / 7,会议室,二区, as Chinese
// Excel saves it: GBK.
const QByteArray gbkPlan = "\xBA\xC5\xC2\xEB,\xCE\xBB\xD6\xC3,\xB7\xD6\xC7\xF8\r\n"
                           "12,\xB4\xF3\xCC\xC3,\xD2\xBB\xC7\xF8\r\n"
                           "5,\xD7\xDF\xC0\xC8,\xD2\xBB\xC7\xF8\r\n"
                           "7,\xBB\xE1\xD2\xE9\xCA\xD2,\xB6\xFE\xC7\xF8\r\n";

// Writes bytes to a file called name inside folder and returns its full path. It returns an empty
// QString when the file cannot be opened or when fewer bytes were written than given, so a failed
// write reaches openPlan as an empty path rather than a half-written plan.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Whether a drag reached the watched widget.
class DragSeen : public QObject
{
public:
    // Latches to true on the first DragEnter the filter sees; later events never set it back.
    bool entered = false;

protected:
    // Always returns false, so every event still reaches the watched object; the filter only
    // looks.
    bool eventFilter(QObject *, QEvent *event) override
    {
        entered = entered || event->type() == QEvent::DragEnter;
        return false;
    }
};

// Reaches the plan window through the main window's plan actions. The tests take a null result to
// mean no plan is open yet, which is why QTRY_VERIFY can wait on it.
PlanWindow *planWindowOf(const Window &window)
{
    return window.mainWindow.planActions()->planWindow();
}

QString stateOf(const PlanWindow &plan, int row)
{
    // Goes through the view's own model, so while the "only left" filter is on, row counts the
    // rows shown rather than the plan's lines.
    const QAbstractItemModel *model = plan.table()->model();
    // The state text sits in the last column, whatever number of columns the plan has.
    return model->data(model->index(row, model->columnCount() - 1)).toString();
}

} // namespace

// The record lives in its own temporary folder, apart from the folder holding the source plan, so
// that the source can be deleted while the record stays.
void TestPlan::sendsFollowThePlanAndSurviveARestart()
{
    const QTemporaryDir dataFolder;
    const QString recordFile = dataFolder.filePath(QStringLiteral("record.csv"));
    const QTemporaryDir sources;
    {
        // The first window is scoped to this block, so it is destroyed and lets go of the record
        // before the second window opens the same file.
        Window window(Window::RecordIn{recordFile});
        window.mainWindow.openPlan(writeFile(sources, QStringLiteral("三号楼.csv"), gbkPlan));
        PlanWindow *plan = planWindowOf(window);
        QVERIFY(plan);
        // The title takes the file name without its ".csv" extension.
        QCOMPARE(plan->windowTitle(), QStringLiteral("工程计划 - 三号楼"));
        QCOMPARE(plan->count()->text(), QStringLiteral("已设置 0 / 共 3"));

        // The plan rows come in file order, 12, 5 and 7; the test types only the first number and
        // lets the plan offer the rest.
        window.clickPort(Port::Com1);
        window.type(QStringLiteral("12"));
        QTest::keyClick(window.numberBox(), Qt::Key_Return);
        // One address frame is four bytes on the wire, so this reads exactly the frame for 12.
        QCOMPARE(window.com1.read(4), buildAddressFrame(12));
        // The next number left, selected, and the send still told.
        QCOMPARE(window.numberBox()->text(), QStringLiteral("5"));
        QCOMPARE(window.numberBox()->selectedText(), QStringLiteral("5"));
        // The result text is compared character for character, including its four leading spaces.
        QCOMPARE(window.result(), QStringLiteral("    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。"));

        // Return alone sends the offered 5, with nothing typed, because the number is already in
        // the box.
        QTest::keyClick(window.numberBox(), Qt::Key_Return);
        QCOMPARE(window.com1.read(4), buildAddressFrame(5));
        QCOMPARE(window.numberBox()->text(), QStringLiteral("7"));
        QCOMPARE(plan->count()->text(), QStringLiteral("已设置 2 / 共 3"));
        // Only the set rows carry extra text after "已设置 ", so the test checks the prefix; row 2
        // (the 7) is still waiting.
        QVERIFY(stateOf(*plan, 0).startsWith(QStringLiteral("已设置 ")));
        QCOMPARE(stateOf(*plan, 2), QStringLiteral("待设置"));

        // With the filter on, only the row for 7 remains, since it is the one not yet set.
        plan->onlyLeft()->setChecked(true);
        QCOMPARE(plan->table()->model()->rowCount(), 1);

        // The record keeps one entry per send, in the order sent, and takes each location from the
        // plan row.
        const RecordFile::Contents record = RecordFile::read(recordFile);
        QCOMPARE(record.entries.size(), 2);
        QCOMPARE(record.entries[0].location, QStringLiteral("大堂"));
        QCOMPARE(record.entries[1].location, QStringLiteral("走廊"));
    }

    // The source moved away: the job goes on from the plan kept beside the
    // record, with what the record holds.
    QVERIFY(QFile::remove(sources.filePath(QStringLiteral("三号楼.csv"))));
    // The same record path reopens the plan kept beside it. QTRY_VERIFY polls the event loop, so
    // the plan window may appear after construction.
    Window again(Window::RecordIn{recordFile});
    QTRY_VERIFY(planWindowOf(again));
    PlanWindow *plan = planWindowOf(again);
    QCOMPARE(plan->windowTitle(), QStringLiteral("工程计划 - 三号楼"));
    QCOMPARE(plan->count()->text(), QStringLiteral("已设置 2 / 共 3"));
    // Row 1, the 5, is still marked set after the restart, because that state comes from the
    // record.
    QVERIFY(stateOf(*plan, 1).startsWith(QStringLiteral("已设置 ")));
    QCOMPARE(stateOf(*plan, 2), QStringLiteral("待设置"));
}

// Nothing is sent without a press of Confirm.
void TestPlan::rowChosenInThePlanIsOfferedNotSent()
{
    Window window;
    const QTemporaryDir sources;
    window.mainWindow.openPlan(writeFile(sources, QStringLiteral("plan.csv"), gbkPlan));
    window.clickPort(Port::Com1);
    PlanWindow *plan = planWindowOf(window);
    QVERIFY(plan);

    // Column 1 holds the location, so choosing any cell of a row is enough to offer that row's
    // number.
    const QModelIndex third = plan->table()->model()->index(2, 1);
    plan->table()->setCurrentIndex(third);
    QTest::keyClick(plan->table(), Qt::Key_Return);

    QCOMPARE(window.numberBox()->text(), QStringLiteral("7"));
    QCOMPARE(window.numberBox()->selectedText(), QStringLiteral("7"));
    // An empty pending buffer shows that choosing a row wrote nothing to COM1.
    QCOMPARE(window.com1.pending(), QByteArray());
}

// Each row pairs the bytes of a file with the reason that the warning's informative text must end
// with.
void TestPlan::fileThatIsNoPlanIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("empty") << QByteArray() << QStringLiteral("文件是空的");
    QTest::newRow("only a header") << QByteArray("号码,位置\r\n") << QStringLiteral("文件只有标题行，没有音箱");
    // The length of 6 is given explicitly because the bytes contain a zero, which would otherwise
    // end the literal early.
    QTest::newRow("binary") << QByteArray("\x7F\x45\x4C\x46\x00\x01", 6)
                            << QStringLiteral("文件不是文本，不是工程计划");
    // The header holds none of the three accepted number headings, so no column can be taken as
    // the number.
    QTest::newRow("no number column") << QByteArray("位置,分区\r\n大堂,一区\r\n")
                                      << QStringLiteral("找不到号码列：第一行应有“号码”、“编号”或“地址”");
    QTest::newRow("a quote that never ends")
        << QByteArray("号码,位置\r\n12,\"大堂\r\n") << QStringLiteral("第 2 行的引号没有结束");
}

// The box says why; the plan in use stays.
void TestPlan::fileThatIsNoPlanIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    Window window;
    const QTemporaryDir sources;
    // A good plan is opened first so the test can show that a refused file leaves it in place.
    window.mainWindow.openPlan(writeFile(sources, QStringLiteral("good.csv"), gbkPlan));
    QVERIFY(planWindowOf(window));

    // The answerer is made after the good plan has opened, so only boxes from the bad file are
    // counted.
    MessageBoxAnswerer answerer;
    const QString path = writeFile(sources, QStringLiteral("bad.csv"), bytes);
    window.mainWindow.openPlan(path);

    QCOMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("系统信息"), QStringLiteral("无法打开工程计划。"));
    // On failure, QVERIFY2 prints the whole informative text.
    QVERIFY2(answerer.boxes[0].informativeText.endsWith(QStringLiteral("原因：") + reason),
             qPrintable(answerer.boxes[0].informativeText));
    QCOMPARE(planWindowOf(window)->windowTitle(), QStringLiteral("工程计划 - good"));
}

void TestPlan::linesLeftOutAreListedAndTheRestOpens()
{
    Window window;
    const QTemporaryDir sources;
    MessageBoxAnswerer answerer;
    window.mainWindow.openPlan(writeFile(sources, QStringLiteral("plan.csv"),
                                         QByteArray("号码,位置\r\n12,大堂\r\n12.5,走廊\r\n12,会议室\r\n5,楼梯\r\n")));

    QCOMPARE(answerer.boxes.size(), 1);
    verifyWarning(answerer.boxes[0], QStringLiteral("系统信息"),
                  QStringLiteral("工程计划已打开，共 2 个音箱；以下 2 行没有读入："));
    // The lines are numbered as in the file, header included, and are joined with newlines.
    QCOMPARE(answerer.boxes[0].informativeText,
             QStringLiteral("第 3 行：“12.5”不是号码\n第 4 行：号码 12 与第 2 行重复"));
    QCOMPARE(planWindowOf(window)->count()->text(), QStringLiteral("已设置 0 / 共 2"));
}

// The menu's entry writes the table to the file chosen, and the sheet to
// sign as a PDF beside it.
void TestPlan::handoverIsExportedAsCsvAndPdf()
{
    Window window;
    const QTemporaryDir sources;
    window.mainWindow.openPlan(writeFile(sources, QStringLiteral("三号楼.csv"), gbkPlan));
    // One send is made first so that the sent list has a row and the plan has a set line to
    // export.
    window.clickPort(Port::Com1);
    window.type(QStringLiteral("12"));
    window.confirm();
    QCOMPARE(window.com1.read(4), buildAddressFrame(12));

    const QTemporaryDir target;
    const QString csv = target.filePath(QStringLiteral("交接表.csv"));
    // The dialog is answered with "交接表.csv", a different name from the one it offers.
    const FileDialogAnswerer answerer(csv);
    chooseFromContextMenu(window.controls.sentList, QStringLiteral("导出交接表…"));

    QCOMPARE(answerer.dialogs.size(), 1);
    // The offered name joins the sheet's name to the plan's name, "三号楼".
    QCOMPARE(QFileInfo(answerer.dialogs[0].offered).fileName(), QStringLiteral("交接表-三号楼.csv"));
    const QByteArray table = readFile(csv);
    QVERIFY(table.startsWith("\xEF\xBB\xBF"));
    // The row for 12 is written with its location and zone, in the plan's column order.
    QVERIFY(table.contains("12,大堂,一区"));
    // The PDF takes the chosen CSV's base name and folder, not the offered name.
    QVERIFY(readFile(target.filePath(QStringLiteral("交接表.pdf"))).startsWith("%PDF"));
    // Both paths in the result use the platform's native separators.
    QCOMPARE(window.result(), QStringLiteral("    交接表已导出：%1 和 %2。")
                                  .arg(QDir::toNativeSeparators(csv),
                                       QDir::toNativeSeparators(target.filePath(QStringLiteral("交接表.pdf")))));
}

// Each zone a bus of its own: the number goes to the row the box was given
// for, and the record says where.
void TestPlan::oneNumberInTwoZonesIsSetInEach()
{
    Window window;
    const QTemporaryDir sources;
    // The same number 1 appears in two zones, each with its own location.
    window.mainWindow.openPlan(
        writeFile(sources, QStringLiteral("plan.csv"), QByteArray("号码,位置,分区\r\n1,东,一区\r\n1,西,二区\r\n")));
    window.clickPort(Port::Com1);
    window.type(QStringLiteral("1"));
    QTest::keyClick(window.numberBox(), Qt::Key_Return);
    // After the first send the box offers 1 again, because the next line left in the plan has that
    // number too.
    QCOMPARE(window.numberBox()->text(), QStringLiteral("1"));
    QTest::keyClick(window.numberBox(), Qt::Key_Return);

    // Eight bytes hold two four-byte frames, one for each row.
    QCOMPARE(window.com1.read(8), buildAddressFrame(1) + buildAddressFrame(1));
    QCOMPARE(planWindowOf(window)->count()->text(), QStringLiteral("已设置 2 / 共 2"));
    // With no record path given, the window's default record file is read.
    const RecordFile::Contents record = RecordFile::read(window.recordFile());
    QCOMPARE(record.entries.size(), 2);
    QCOMPARE(record.entries[0].location, QStringLiteral("东"));
    QCOMPARE(record.entries[1].location, QStringLiteral("西"));
}

// The file is dropped onto two different controls; both must open the plan.
void TestPlan::fileDroppedOnTheWindowOpensAsAPlan_data()
{
    QTest::addColumn<Control>("onto");
    QTest::newRow("the number box") << CONTROL(numberBox);
    QTest::newRow("the sent list") << CONTROL(sentList);
}

// A file manager offers the file's path as text too; the number box leaves
// it to the window.
void TestPlan::fileDroppedOnTheWindowOpensAsAPlan()
{
    QFETCH(Control, onto);

    Window window;
    const QTemporaryDir sources;
    const QString path = writeFile(sources, QStringLiteral("三号楼.csv"), gbkPlan);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The path is offered both as a URL and as plain text, as a file manager would offer it.
    data.setText(path);
    QWidget *target = window.control(onto);
    const QPoint at = target->rect().center();
    DragSeen seen;
    // The filter on the main window sets entered only if the DragEnter gets past the target
    // control and up to the window.
    window.mainWindow.installEventFilter(&seen);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY2(seen.entered, "the window is offered the file");
    // The enter must be accepted, or the drop that follows would never be delivered.
    QVERIFY(enter.isAccepted());
    // The drop goes straight to the main window, at the target's centre mapped into the window's
    // coordinates.
    QDropEvent drop(target->mapTo(&window.mainWindow, at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window.mainWindow, &drop);

    QTRY_VERIFY(planWindowOf(window));
    QCOMPARE(planWindowOf(window)->windowTitle(), QStringLiteral("工程计划 - 三号楼"));
    // An empty number box shows that the path offered as text was not typed into it.
    QCOMPARE(window.numberBox()->text(), QString());
}

QTEST_MAIN(TestPlan)
#include "tst_plan.moc"
