#include "sentlistlabel.h"

#include "accessibility.h"
#include "sentlist.h"
#include "texts.h"

#include <QAction>
#include <QLabel>

namespace {

const QString copyName = QStringLiteral("copyNumbers");

// Whether the label's wrapped text runs past its bottom edge.
bool textCutOff(const QLabel &label)
{
    return label.heightForWidth(label.width()) > label.height();
}

} // namespace

QAction *addCopyNumbersAction(QLabel &label)
{
    auto *copy = new QAction(Texts::copyNumbers, &label);
    copy->setObjectName(copyName);
    copy->setEnabled(false);
    label.addAction(copy);
    label.setContextMenuPolicy(Qt::ActionsContextMenu);
    return copy;
}

void showSentList(QLabel &label, const SentList &sent)
{
    showText(label, sent.text());
    label.setToolTip(textCutOff(label) ? sent.rows() : QString());
    if (auto *copy = label.findChild<QAction *>(copyName))
        copy->setEnabled(sent.count() > 0);
}
