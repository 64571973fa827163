// SPDX-License-Identifier: MIT

#pragma once

#include "port.h"

#include <QDir>
#include <QString>
#include <QtGlobal>

// Every text that the window's code shows or changes as the installer works,
// as the installer reads it; what never changes is in the form
// (mainwindow.ui). Blanks and punctuation are part of the texts.
//
// QT_TRANSLATE_NOOP marks each one for Qt's lupdate, which reads this file and
// the form and lists every text of the window: the window's fonts are cut to
// those characters (fonts/make-subsets) and a test holds the fonts to them.
namespace Texts {

inline QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Port status text and port buttons
inline const QString portNotOpen = text(QT_TRANSLATE_NOOP("Texts", "串行口没有打开,还不能对音箱进行操作."));
inline const QString com1Ready = text(QT_TRANSLATE_NOOP("Texts", "串行口:COM1,4800,N,8,1 准备就绪"));
inline const QString com2Ready = text(QT_TRANSLATE_NOOP("Texts", "串行口:COM2,4800,N,8,1  准备就绪"));
inline const QString openCom1 = text(QT_TRANSLATE_NOOP("Texts", "打开COM1"));
inline const QString openCom2 = text(QT_TRANSLATE_NOOP("Texts", "打开COM2"));
inline const QString closeCom1 = text(QT_TRANSLATE_NOOP("Texts", "关闭COM1"));
inline const QString closeCom2 = text(QT_TRANSLATE_NOOP("Texts", "关闭COM2"));

inline const QString &portReady(Port port)
{
    return port == Port::Com1 ? com1Ready : com2Ready;
}
inline const QString &openPort(Port port)
{
    return port == Port::Com1 ? openCom1 : openCom2;
}
inline const QString &closePort(Port port)
{
    return port == Port::Com1 ? closeCom1 : closeCom2;
}

// Operation result text
inline const QString resultInitial = text(QT_TRANSLATE_NOOP(
    "Texts", "    新的数据还没有发送,此音箱的号码还没有重新设置,请按\"确认设置\"按钮来设置此音箱的号码."));
inline const QString notYetSent = text(QT_TRANSLATE_NOOP(
    "Texts", "  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码."));
inline const QString sent =
    text(QT_TRANSLATE_NOOP("Texts", "    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。"));
inline const QString sentDuplicate = text(QT_TRANSLATE_NOOP(
    "Texts", "    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。注意，此音箱号码可能与前面音箱有重复!!!!!"));
inline const QString sendFailed = text(QT_TRANSLATE_NOOP("Texts", "    数据发送失败，此音箱的号码没有被设置。"));

// Warning boxes
inline const QString warningTitle = text(QT_TRANSLATE_NOOP("Texts", "警告"));
inline const QString systemTitle = text(QT_TRANSLATE_NOOP("Texts", "系统信息"));
inline const QString portUnavailable =
    text(QT_TRANSLATE_NOOP("Texts", "串行通信端口已被占用或不存在,请选择其它的串口进行控制!"));
inline const QString joinDialout = text(
    QT_TRANSLATE_NOOP("Texts", "请把当前用户加入 dialout 组（sudo usermod -aG dialout $USER），然后注销并重新登录。"));
inline const QString portNotOpenWarning =
    text(QT_TRANSLATE_NOOP("Texts", "串口还未打开！！请先打开串口，再进行数据发送！"));
inline const QString invalidNumber =
    text(QT_TRANSLATE_NOOP("Texts", "你输入的数据是无效的音箱地址或无效数据,请重新输入!"));
inline const QString sendFailedWarning =
    text(QT_TRANSLATE_NOOP("Texts", "数据发送失败！串口可能已断开，请检查连接并重新打开串口后再发送！"));
inline const QString portLostWarning = text(QT_TRANSLATE_NOOP("Texts", "串口已断开！请检查连接后重新打开串口。"));

// Which device a port button opens
inline const QString portToolTip = text(QT_TRANSLATE_NOOP("Texts", "%1：%2"));
inline const QString portDetail = text(QT_TRANSLATE_NOOP("Texts", "%1（%2）"));
inline const QString detailSeparator = text(QT_TRANSLATE_NOOP("Texts", "，"));
inline const QString serialNumber = text(QT_TRANSLATE_NOOP("Texts", "序列号 %1"));
inline const QString otherDevice = text(QT_TRANSLATE_NOOP("Texts", "其他设备…"));
inline const QString defaultDevice = text(QT_TRANSLATE_NOOP("Texts", "恢复默认"));
inline const QString deviceDialogTitle = text(QT_TRANSLATE_NOOP("Texts", "%1 设备"));
inline const QString deviceDialogLabel = text(QT_TRANSLATE_NOOP("Texts", "串口设备的路径或名称："));
inline const QString choiceNotSaved = text(QT_TRANSLATE_NOOP("Texts", "设备的选择无法保存，只在本次运行中有效。"));
inline const QString choiceInvalid = text(QT_TRANSLATE_NOOP("Texts", "保存的设备选择无效，已恢复默认。"));
inline const QString choiceTooLong = text(QT_TRANSLATE_NOOP("Texts", "%1：设备名称太长"));
inline const QString cannotWrite = text(QT_TRANSLATE_NOOP("Texts", "无法写入"));
inline const QString closeToChangeDevice = text(QT_TRANSLATE_NOOP("Texts", "关闭串口后才能更换设备"));
inline const QString deviceTaken = text(QT_TRANSLATE_NOOP("Texts", "此设备已用于%1，请为%2选择其他设备。"));

// Why a port did not open: a sentence of its own, with the system's words
// after it where the system gave some.
inline const QString heldByOther = text(QT_TRANSLATE_NOOP("Texts", "已被其他程序占用"));
inline const QString heldByProcess = text(QT_TRANSLATE_NOOP("Texts", "已被其他程序占用（进程号 %1）"));
inline const QString heldByLockFile = text(QT_TRANSLATE_NOOP("Texts", "已被其他程序占用（锁文件 %1）"));
inline const QString deviceAbsent = text(QT_TRANSLATE_NOOP("Texts", "设备不存在"));
inline const QString notSerialDevice = text(QT_TRANSLATE_NOOP("Texts", "不是串口设备"));
inline const QString deviceIsFolder = text(QT_TRANSLATE_NOOP("Texts", "这是文件夹，不是串口设备"));
inline const QString noPermission = text(QT_TRANSLATE_NOOP("Texts", "没有使用此设备的权限"));
inline const QString nameTooLong = text(QT_TRANSLATE_NOOP("Texts", "设备名称太长"));
inline const QString withSystemWords = text(QT_TRANSLATE_NOOP("Texts", "%1（%2）"));
inline const QString presentPorts = text(QT_TRANSLATE_NOOP("Texts", "可用的串口："));
inline const QString noPresentPorts = text(QT_TRANSLATE_NOOP("Texts", "没有找到串口设备，请插入串口适配器。"));
inline const QString howToChoose = text(QT_TRANSLATE_NOOP("Texts", "右键单击打开COM1或打开COM2可选择设备。"));

// Sent-number list and its menu
inline const QString copyNumbers = text(QT_TRANSLATE_NOOP("Texts", "复制号码"));
inline const QString exportRecord = text(QT_TRANSLATE_NOOP("Texts", "导出记录…"));
inline const QString restoreBatch = text(QT_TRANSLATE_NOOP("Texts", "恢复上次批次"));
inline const QString restoreNamedBatch = text(QT_TRANSLATE_NOOP("Texts", "恢复上次批次：%1"));
// A batch of the record: its port and device, when it began, how many numbers.
inline const QString batchName = text(QT_TRANSLATE_NOOP("Texts", "%1 %2，%3 起，%4 个号码"));
inline const QString batchBegan = text(QT_TRANSLATE_NOOP("Texts", "M月d日 HH:mm"));
inline const QString openRecordFolder = text(QT_TRANSLATE_NOOP("Texts", "打开记录文件夹"));

// The record of every send, its export, and the batch brought back from it
inline const QString batchRestored = text(QT_TRANSLATE_NOOP("Texts", "    已恢复 %1。"));
inline const QString recordExported = text(QT_TRANSLATE_NOOP("Texts", "    记录已导出，共 %1 行。"));
inline const QString linesSkipped = text(QT_TRANSLATE_NOOP("Texts", "记录中有 %1 行无法读取，已跳过。"));
inline const QString recordNotWritten =
    text(QT_TRANSLATE_NOOP("Texts", "号码已经发送，但没有写入记录文件！以后的发送也可能不会被记录。"));
inline const QString fileLine = text(QT_TRANSLATE_NOOP("Texts", "文件：%1"));
inline const QString reasonLine = text(QT_TRANSLATE_NOOP("Texts", "原因：%1"));
// A box's details when a file could not be used: which one, and why.
inline QString fileAndReason(const QString &file, const QString &reason)
{
    return fileLine.arg(QDir::toNativeSeparators(file)) + u'\n' + reasonLine.arg(reason);
}
// Why the system would not write a file, with its own words after it.
inline const QString noSpace = text(QT_TRANSLATE_NOOP("Texts", "磁盘空间不足"));
inline const QString noWritePermission = text(QT_TRANSLATE_NOOP("Texts", "没有写入权限"));
inline const QString readOnlyFileSystem = text(QT_TRANSLATE_NOOP("Texts", "文件系统是只读的"));
inline const QString recordUnreadable = text(QT_TRANSLATE_NOOP("Texts", "无法读取记录文件，没有导出。"));
inline const QString exportFailed = text(QT_TRANSLATE_NOOP("Texts", "无法导出记录，请选择其他位置。"));
inline const QString exportTitle = text(QT_TRANSLATE_NOOP("Texts", "导出记录"));
inline const QString exporting = text(QT_TRANSLATE_NOOP("Texts", "正在导出记录…"));
inline const QString exportCancelled = text(QT_TRANSLATE_NOOP("Texts", "    导出已取消，没有写入文件。"));
inline const QString exportFilter = text(QT_TRANSLATE_NOOP("Texts", "CSV 文件 (*.csv)"));
inline const QString exportFileName = text(QT_TRANSLATE_NOOP("Texts", "音箱地址记录-%1.csv"));
inline const QString folderNotOpened = text(QT_TRANSLATE_NOOP("Texts", "无法打开记录文件夹：%1"));

// The job's plan: its window, and opening it
inline const QString openPlan = text(QT_TRANSLATE_NOOP("Texts", "打开工程计划…"));
inline const QString exportHandover = text(QT_TRANSLATE_NOOP("Texts", "导出交接表…"));
inline const QString printHandover = text(QT_TRANSLATE_NOOP("Texts", "打印交接表…"));
inline const QString handoverFileName = text(QT_TRANSLATE_NOOP("Texts", "交接表-%1.csv"));
inline const QString handoverExported = text(QT_TRANSLATE_NOOP("Texts", "    交接表已导出：%1 和 %2。"));
inline const QString handoverNotExported = text(QT_TRANSLATE_NOOP("Texts", "无法导出交接表，请选择其他位置。"));
inline const QString planTitle = text(QT_TRANSLATE_NOOP("Texts", "工程计划 - %1"));
inline const QString planFilter = text(QT_TRANSLATE_NOOP("Texts", "CSV 文件 (*.csv);;所有文件 (*)"));
inline const QString planOnlyLeft = text(QT_TRANSLATE_NOOP("Texts", "只显示待设置"));
inline const QString planSet = text(QT_TRANSLATE_NOOP("Texts", "已设置 %1"));
inline const QString planSetTime = text(QT_TRANSLATE_NOOP("Texts", "M月d日 HH:mm"));
inline const QString planSentTimes = text(QT_TRANSLATE_NOOP("Texts", "（发送 %1 次）"));
inline const QString planUnplanned = text(QT_TRANSLATE_NOOP("Texts", "不在计划中：%1"));
inline const QString planNotOpened = text(QT_TRANSLATE_NOOP("Texts", "无法打开工程计划。"));
inline const QString planUnreadable = text(QT_TRANSLATE_NOOP("Texts", "无法读取文件"));
inline const QString planTooLarge = text(QT_TRANSLATE_NOOP("Texts", "文件太大，不是工程计划"));
inline const QString planEmpty = text(QT_TRANSLATE_NOOP("Texts", "文件是空的"));
inline const QString planBinary = text(QT_TRANSLATE_NOOP("Texts", "文件不是文本，不是工程计划"));
inline const QString planUnknownEncoding =
    text(QT_TRANSLATE_NOOP("Texts", "无法识别文件的编码，请在 Excel 中另存为“CSV UTF-8”"));
inline const QString planUnendedQuote = text(QT_TRANSLATE_NOOP("Texts", "第 %1 行的引号没有结束"));
inline const QString planNoNumberColumn =
    text(QT_TRANSLATE_NOOP("Texts", "找不到号码列：第一行应有“号码”、“编号”或“地址”"));
inline const QString planHeaderOnly = text(QT_TRANSLATE_NOOP("Texts", "文件只有标题行，没有音箱"));
inline const QString planLinesLeftOut =
    text(QT_TRANSLATE_NOOP("Texts", "工程计划已打开，共 %1 个音箱；以下 %2 行没有读入："));
inline const QString planNoNumber = text(QT_TRANSLATE_NOOP("Texts", "第 %1 行：没有号码"));
inline const QString planNotANumber = text(QT_TRANSLATE_NOOP("Texts", "第 %1 行：“%2”不是号码"));
inline const QString planOutOfRange = text(QT_TRANSLATE_NOOP("Texts", "第 %1 行：号码 %2 不在 1－127 之间"));
inline const QString planDuplicate = text(QT_TRANSLATE_NOOP("Texts", "第 %1 行：号码 %2 与第 %3 行重复"));
inline const QString planBadQuotes = text(QT_TRANSLATE_NOOP("Texts", "第 %1 行：引号不成对"));
inline const QString planWhichEncoding =
    text(QT_TRANSLATE_NOOP("Texts", "无法确定文件的编码。请选择读出来正确的一种："));
inline const QString planAsEncoding = text(QT_TRANSLATE_NOOP("Texts", "%1：%2"));
inline const QString planNotKept = text(QT_TRANSLATE_NOOP("Texts", "工程计划无法保存，程序重新启动后需要重新打开。"));

// The handover sheet: which number hangs where, for the site manager to sign
inline const QString sheetTitle = text(QT_TRANSLATE_NOOP("Texts", "音箱号码交接表"));
inline const QString sheetPlan = text(QT_TRANSLATE_NOOP("Texts", "计划：%1"));
inline const QString sheetDate = text(QT_TRANSLATE_NOOP("Texts", "日期：%1"));
inline const QString sheetDay = text(QT_TRANSLATE_NOOP("Texts", "yyyy年M月d日"));
inline const QString sheetCounts = text(QT_TRANSLATE_NOOP("Texts", "已设置 %1 / 共 %2"));
inline const QString numberColumn = text(QT_TRANSLATE_NOOP("Texts", "号码"));
inline const QString locationColumn = text(QT_TRANSLATE_NOOP("Texts", "位置"));
inline const QString zoneColumn = text(QT_TRANSLATE_NOOP("Texts", "分区"));
inline const QString stateColumn = text(QT_TRANSLATE_NOOP("Texts", "状态"));
inline const QString setAtColumn = text(QT_TRANSLATE_NOOP("Texts", "设置时间"));
inline const QString setAtFormat = text(QT_TRANSLATE_NOOP("Texts", "yyyy-MM-dd HH:mm"));
inline const QString unsetState = text(QT_TRANSLATE_NOOP("Texts", "待设置"));
inline const QString setState = text(QT_TRANSLATE_NOOP("Texts", "已设置"));
inline const QString failedState = text(QT_TRANSLATE_NOOP("Texts", "发送失败"));
inline const QString unplannedHeading = text(QT_TRANSLATE_NOOP("Texts", "不在计划中"));
// A number sent more than once outside the plan, and how often.
inline const QString unplannedSends = text(QT_TRANSLATE_NOOP("Texts", "%1（%2 次）"));
inline const QString listSeparator = text(QT_TRANSLATE_NOOP("Texts", "、"));
inline const QString installerSignature = text(QT_TRANSLATE_NOOP("Texts", "安装人员签字："));
inline const QString managerSignature = text(QT_TRANSLATE_NOOP("Texts", "现场负责人签字："));
inline const QString signatureDate = text(QT_TRANSLATE_NOOP("Texts", "日期："));

// What assistive technology (a screen reader) calls the lines that tell how
// things stand; %1 stands for what the line says at the time.
inline const QString portStatusName = text(QT_TRANSLATE_NOOP("Texts", "串口状态：%1"));
inline const QString resultName = text(QT_TRANSLATE_NOOP("Texts", "操作结果：%1"));
inline const QString sentName = text(QT_TRANSLATE_NOOP("Texts", "已设置的号码：%1"));
} // namespace Texts
