// Find and Find Next.

#include "frmpruner.h"

#include "findtext.h"
#include "textbox.h"

namespace {

// Selects the next occurrence of the search string, wrapping around to the
// start of the text; when there is none the selection stays as it was.
void selectNextOccurrence(FrmPruner &window)
{
    TextBox *box = window.txtTextBox();
    const QString &target = window.state().findString;
    const qsizetype found = nextOccurrence(box->Text(), target, box->SelStart());
    if (found < 0) {
        window.prompts().message(&window, ProgramTitle, QStringLiteral("String not found."));
        return;
    }
    box->setSelStart(int(found));
    box->setSelLength(int(target.size()));
}

} // namespace

void FrmPruner::menuFind_Click()
{
    if (m_textBox->Text().isEmpty())
        return;
    if (m_state.findString.isEmpty())
        m_state.findString = m_textBox->SelText();
    // Cancel gives the empty answer and so forgets the search string.
    m_state.findString = m_prompts.input(this, QStringLiteral("Find..."), QStringLiteral("Find:"),
                                         m_state.findString);
    if (m_state.findString.isEmpty())
        return;
    selectNextOccurrence(*this);
}

void FrmPruner::menuFindNext_Click()
{
    if (m_textBox->Text().isEmpty() || m_state.findString.isEmpty())
        return;
    selectNextOccurrence(*this);
}
