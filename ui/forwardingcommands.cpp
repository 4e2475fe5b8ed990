// Special > E-Mail: Add Forwarding Chars and Remove Forwarding Chars.

#include "frmpruner.h"

#include "forwarding.h"

void FrmPruner::menuForward_Click()
{
    // Both commands need a selection, skip the scope prompt and size question, work on the
    // selected text only and store the undo copy just before writing back.
    if (!m_frame.selectionGuard())
        return;
    m_frame.storeUndoCopy();
    m_frame.writeBack(Scope::Selection,
                      addForwardingChars(m_frame.workingText(Scope::Selection)));
}

void FrmPruner::menuRemoveForward_Click()
{
    if (!m_frame.selectionGuard())
        return;
    m_frame.storeUndoCopy();
    m_frame.writeBack(Scope::Selection,
                      removeForwardingChars(m_frame.workingText(Scope::Selection)));
}
