// SPDX-License-Identifier: MIT

// The program itself, driven a line at a time from standard input as an
// installer drives its window, answering each line with one line on standard
// output, so that a test can end it the hard way in between:
//
//   open           clicks 打开COM1                   -> open | closed
//   send N         types N and clicks 确 认 设 置     -> result text | sent list
//   menu ENTRY     chooses ENTRY in the sent list's  -> entries offered | result text | sent list
//                  menu, if offered
//   export PATH    chooses 导出记录… and saves as PATH -> result text
//   buttons        the buttons of the last message box  -> their texts
//   plan           looks at the plan's window          -> its count | each row's state
//
// Message boxes are answered with OK, so that none stops it.

#include "application.h"
#include "contextmenu.h"
#include "controls.h"
#include "filedialoganswerer.h"
#include "mainwindow.h"
#include "messageboxanswerer.h"
#include "planactions.h"
#include "planwindow.h"
#include "texts.h"

#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

MainWindow *theWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<MainWindow *>(widget))
            return window;
    }
    return nullptr;
}

QString perform(MainWindow &window, const QString &command, const MessageBoxAnswerer &boxes)
{
    const Controls controls(window);
    const QString verb = command.section(u' ', 0, 0);
    const QString argument = command.section(u' ', 1);
    if (verb == u"open") {
        controls.com1Button->click();
        return window.serialLine().isOpen() ? QStringLiteral("open") : QStringLiteral("closed");
    }
    if (verb == u"send") {
        controls.numberBox->setText(argument);
        controls.confirmButton->click();
        return controls.resultText->text() + u'|' + controls.sentList->text();
    }
    if (verb == u"menu") {
        const QStringList offered = chooseFromContextMenu(controls.sentList, argument);
        return offered.join(u',') + u'|' + controls.resultText->text() + u'|' + controls.sentList->text();
    }
    if (verb == u"export") {
        const FileDialogAnswerer files(argument);
        const QString before = controls.resultText->text();
        chooseFromContextMenu(controls.sentList, Texts::exportRecord);
        // It runs on a thread of its own; the result text tells its end.
        if (!QTest::qWaitFor([&controls, &before] { return controls.resultText->text() != before; }, 30000))
            return QStringLiteral("(the export did not end)");
        return controls.resultText->text();
    }
    if (verb == u"plan") {
        const PlanWindow *plan = window.planActions()->planWindow();
        if (!plan)
            return QStringLiteral("no plan");
        const QAbstractItemModel *rows = plan->table()->model();
        QStringList states;
        for (int row = 0; row < rows->rowCount(); ++row)
            states.append(rows->data(rows->index(row, rows->columnCount() - 1)).toString());
        return plan->count()->text() + u'|' + states.join(u',');
    }
    if (verb == u"buttons")
        return boxes.boxes.isEmpty() ? QString() : boxes.boxes.constLast().buttonTexts.join(u',');
    return QStringLiteral("unknown command");
}

void answerStandardInput()
{
    auto *boxes = new MessageBoxAnswerer;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [boxes] { delete boxes; });
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, qApp, [input, boxes] {
        static QByteArray pending;
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input->setEnabled(false);
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString command = QString::fromUtf8(pending.first(end)).trimmed();
            pending.remove(0, end + 1);
            MainWindow *window = theWindow();
            const QString answer = window ? perform(*window, command, *boxes) : QStringLiteral("no window");
            std::puts(answer.toUtf8().constData());
            std::fflush(stdout);
        }
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(answerStandardInput)

int main(int argc, char *argv[])
{
    return runSpeakerAddress(argc, argv);
}
