#pragma once

#include <QString>

// Every text the window shows, as the installer reads it. Blanks and
// punctuation are part of the texts.
namespace Texts {
// Window
inline const QString caption = QStringLiteral("Tavro音箱号码设置程序");

// Labels and buttons as the window starts
inline const QString statusHeading = QStringLiteral("状态提示:");
inline const QString resultHeading = QStringLiteral("操作结果:");
inline const QString sentHeading = QStringLiteral("已设置的号码:");
inline const QString numberPrompt = QStringLiteral("请输入号码（1－126）：");
inline const QString numberTip = QStringLiteral("1-126");
inline const QString recount = QStringLiteral("重 新 计 数");
inline const QString confirm = QStringLiteral("确 认 设 置");
inline const QString instructionsHeading = QStringLiteral("* 操作说明 *");
inline const QString instructions = QStringLiteral(
    "\u3000\u3000将要设置的音箱的通信端口与控制主机的通信输出口相连（A接A，B接B）。\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000开启音箱，使其处于遥控关机状态(即音箱只亮红灯)。\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000在软件中选好与主机相连的串行口（COM1或COM2），并打开串口。\u3000\u3000输入号码，单击确定。则发送号码数据。由于本软件是单向通信，所以请注意观看音箱，或出现号码指示（音箱的指示号显示号码的二进制数，即有绿灯点亮），表示此次数据设置成功。关闭音箱电源，拔出通信线，准备下一个音箱的设置。\u3000\u3000\u3000\u3000每个音箱号码可以重新设置。");

// Port status line
inline const QString portNotOpen = QStringLiteral("串行口没有打开,还不能对音箱进行操作.");
inline const QString com1Ready = QStringLiteral("串行口:COM1,4800,N,8,1 准备就绪");
inline const QString com2Ready = QStringLiteral("串行口:COM2,4800,N,8,1  准备就绪");
inline const QString openCom1 = QStringLiteral("打开COM1");
inline const QString openCom2 = QStringLiteral("打开COM2");
inline const QString closeCom1 = QStringLiteral("关闭COM1");
inline const QString closeCom2 = QStringLiteral("关闭COM2");

// Operation result line
inline const QString resultInitial =
    QStringLiteral("    新的数据还没有发送,此音箱的号码还没有重新设置,请按\"确认设置\"按钮来设置此音箱的号码.");
inline const QString notYetSent =
    QStringLiteral("  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码.");
inline const QString sent = QStringLiteral("    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。");
inline const QString sentDuplicate = QStringLiteral(
    "    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。注意，此音箱号码可能与前面音箱有重复!!!!!");
inline const QString sendFailed = QStringLiteral("    数据发送失败，此音箱的号码没有被设置。");

// Warning boxes
inline const QString warningTitle = QStringLiteral("警告");
inline const QString systemTitle = QStringLiteral("系统信息");
inline const QString portUnavailable = QStringLiteral("串行通信端口已被占用或不存在,请选择其它的串口进行控制!");
inline const QString joinDialout =
    QStringLiteral("请把当前用户加入 dialout 组（sudo usermod -aG dialout $USER），然后注销并重新登录。");
inline const QString portNotOpenWarning = QStringLiteral("串口还未打开！！请先打开串口，再进行数据发送！");
inline const QString invalidNumber = QStringLiteral("你输入的数据是无效的音箱地址或无效数据,请重新输入!");
inline const QString sendFailedWarning =
    QStringLiteral("数据发送失败！串口可能已断开，请检查连接并重新打开串口后再发送！");
inline const QString portLostWarning = QStringLiteral("串口已断开！请检查连接后重新打开串口。");

// Which device a port button opens
inline const QString portToolTip = QStringLiteral("COM%1：%2");
inline const QString portDetail = QStringLiteral("%1（%2）");
inline const QString detailSeparator = QStringLiteral("，");
inline const QString serialNumber = QStringLiteral("序列号 %1");
inline const QString otherDevice = QStringLiteral("其他设备…");
inline const QString defaultDevice = QStringLiteral("恢复默认");
inline const QString deviceDialogTitle = QStringLiteral("COM%1 设备");
inline const QString deviceDialogLabel = QStringLiteral("串口设备的路径或名称：");
inline const QString deviceTaken = QStringLiteral("此设备已用于COM%1，请为COM%2选择其他设备。");

// Why a port did not open
inline const QString heldByOther = QStringLiteral("已被其他程序占用");
inline const QString heldByProcess = QStringLiteral("已被其他程序占用（进程号 %1）");
inline const QString presentPorts = QStringLiteral("可用的串口：");
inline const QString noPresentPorts = QStringLiteral("没有找到串口设备，请插入串口适配器。");
inline const QString howToChoose = QStringLiteral("右键单击打开COM1或打开COM2可选择设备。");

// Sent-number list
inline const QString copyNumbers = QStringLiteral("复制号码");

// What assistive technology (a screen reader) says of each control: its
// accessible name, then its description. %1 in a name stands for the text the
// line shows at the time. A control without a name here is known by its text.
namespace Accessible {
inline const QString statusHeadingDescription = QStringLiteral("下面一行是串口的状态");
inline const QString portStatusName = QStringLiteral("串口状态：%1");
inline const QString portStatusDescription = QStringLiteral("显示串口是否已经打开，打开的是哪一个");
inline const QString resultHeadingDescription = QStringLiteral("下面一行是最近一次操作的结果");
inline const QString resultName = QStringLiteral("操作结果：%1");
inline const QString resultDescription = QStringLiteral("显示号码是否已经发送，以及是否与本批前面的号码重复");
inline const QString sentHeadingDescription = QStringLiteral("下面列出本批已经设置的号码");
inline const QString sentName = QStringLiteral("已设置的号码：%1");
inline const QString sentDescription = QStringLiteral("本批已经发送的号码，按发送的先后排列；右键菜单可以复制号码");
inline const QString promptDescription = QStringLiteral("在右边的框里输入要设置的音箱号码");
inline const QString numberName = QStringLiteral("音箱号码");
inline const QString numberDescription = QStringLiteral("输入1到127之间的号码");
inline const QString recountName = QStringLiteral("重新计数");
inline const QString recountDescription = QStringLiteral("清空已设置的号码，开始新的一批");
inline const QString confirmName = QStringLiteral("确认设置");
inline const QString confirmDescription = QStringLiteral("把输入的号码发送给音箱");
inline const QString com1Description = QStringLiteral("打开或关闭串口COM1，打开后才能发送号码");
inline const QString com2Description = QStringLiteral("打开或关闭串口COM2，打开后才能发送号码");
inline const QString instructionsHeadingName = QStringLiteral("操作说明");
inline const QString instructionsHeadingDescription = QStringLiteral("下面是设置音箱号码的步骤");
inline const QString instructionsDescription = QStringLiteral("设置音箱号码的步骤");
} // namespace Accessible
} // namespace Texts
