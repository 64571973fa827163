#pragma once

#include "statusline.h"

class QAction;
class QMenu;
class Batch;

// The numbers sent in this batch, in the fixed place the form gives them.
// What does not fit is clipped; the tooltip then shows every number. Its menu
// copies them and reaches the record of every send; it opens with a right
// click, or from the keyboard (the list is the last Tab stop) with the menu
// key or Shift+F10.
class SentListLabel : public StatusLine
{
    Q_OBJECT

public:
    explicit SentListLabel(QWidget *parent = nullptr);

    void showBatch(const Batch &batch);
    // The batches the menu offers to bring back, by their names, newest
    // first: one as an entry of its own, several in a menu of their own.
    void offerRestore(const QStringList &batches);

Q_SIGNALS:
    // The menu is about to open; what it offers may be set now.
    void menuRequested();
    // The installer chose an entry of the menu; the window does the rest.
    void copyRequested();
    void exportRequested();
    // Which of the batches offered.
    void restoreRequested(int batch);
    void openFolderRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The entries whose state changes.
    struct Entries {
        QAction *copy;
        QAction *restore;
        QMenu *restoreMenu;
    };

    Entries fillMenu();
    QAction *addEntry(const QString &text, void (SentListLabel::*chosen)());
    bool textCutOff() const;

    QMenu *m_menu;
    Entries m_entries;
};
