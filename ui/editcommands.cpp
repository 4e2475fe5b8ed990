// Cut, Copy, Paste, Select All, Clear and the font sizes.

#include "frmpruner.h"

#include "frame.h"
#include "linebreaks.h"
#include "textbox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

// Cut puts the selection on the clipboard with the platform's line breaks, then removes it through
// the frame, which stores the undo copy before the change.
void FrmPruner::menuCut_Click()
{
    QGuiApplication::clipboard()->setText(withPlatformLineBreaks(m_frame->selectedText()));
    m_frame->replaceSelection(QString());
}

void FrmPruner::menuCopy_Click()
{
    // Copy changes only the clipboard, which is emptied and then refilled; the document, the
    // selection and the undo copy stay as they are.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(withPlatformLineBreaks(m_frame->selectedText()));
}

void FrmPruner::menuPaste_Click()
{
    // The clipboard's line breaks become the document's before the text goes in, and the frame
    // stores the undo copy first.
    m_frame->replaceSelection(withDocumentLineBreaks(QGuiApplication::clipboard()->text()));
}

void FrmPruner::menuSelectAll_Click()
{
    m_frame->select(0, int(m_frame->text().size()));
}

void FrmPruner::menuClear_Click()
{
    // Clear empties the whole document, whatever is selected, and stores the undo copy first.
    m_frame->replaceText(QString());
}

void FrmPruner::setFontSize(int points, QAction *entry)
{
    // Only the point size changes; the edit area keeps its family and other font attributes.
    QFont font = m_textBox->font();
    font.setPointSizeF(points);
    m_textBox->setFont(font);
    // Each size entry is checked only when it is the entry passed in, so the menu shows a single
    // tick.
    for (const char *name : {"menu2", "menu4", "menu6", "menu8", "menu10", "menu12"}) {
        auto *size = findChild<QAction *>(QString::fromLatin1(name));
        size->setChecked(size == entry);
    }
}

void FrmPruner::menu2_Click() { setFontSize(2, findChild<QAction *>(QStringLiteral("menu2"))); }
void FrmPruner::menu4_Click() { setFontSize(4, findChild<QAction *>(QStringLiteral("menu4"))); }
void FrmPruner::menu6_Click() { setFontSize(6, findChild<QAction *>(QStringLiteral("menu6"))); }
void FrmPruner::menu8_Click() { setFontSize(8, findChild<QAction *>(QStringLiteral("menu8"))); }
void FrmPruner::menu10_Click() { setFontSize(10, findChild<QAction *>(QStringLiteral("menu10"))); }
void FrmPruner::menu12_Click() { setFontSize(12, findChild<QAction *>(QStringLiteral("menu12"))); }
