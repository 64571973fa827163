#pragma once

class QAction;
class QLabel;
class SentList;

// The sent list keeps the fixed label the layout gives it and clips what does
// not fit; the label's tooltip then shows every number, and its context menu
// copies them.

// Adds "copy numbers" to the label's context menu; the caller fills the clipboard.
QAction *addCopyNumbersAction(QLabel &label);

void showSentList(QLabel &label, const SentList &sent);
