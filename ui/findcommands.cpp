// Find and Find Next.

#include "frmpruner.h"

#include "findtext.h"
#include "frame.h"

#include <QCoreApplication>

namespace {

// Selects the next occurrence of the search string, wrapping around to the
// start of the text; when there is none the selection stays as it was.
void selectNextOccurrence(CommandFrame &frame)
{
    const QString &target = frame.state().findString;
    const qsizetype found = nextOccurrence(frame.text(), target, frame.selectionStart());
    if (found < 0) {
        frame.prompts().message(&frame.window(), ProgramTitle,
                                QCoreApplication::translate("FrmPruner", "String not found."));
        return;
    }
    frame.select(int(found), int(target.size()));
}

} // namespace

void FrmPruner::menuFind_Click()
{
    if (m_frame->text().isEmpty())
        return;
    QString &findString = m_frame->state().findString;
    if (findString.isEmpty())
        findString = m_frame->selectedText();
    // Cancel gives the empty answer and so forgets the search string.
    findString = m_prompts.input(this, tr("Find..."), tr("Find:"), findString);
    if (findString.isEmpty())
        return;
    selectNextOccurrence(*m_frame);
}

void FrmPruner::menuFindNext_Click()
{
    if (m_frame->text().isEmpty() || m_frame->state().findString.isEmpty())
        return;
    selectNextOccurrence(*m_frame);
}
