// Special > E-Mail: Format and Format With Paragraphs.

#include "frmpruner.h"

#include "emailformat.h"
#include "emailparagraphs.h"
#include "textbox.h"

void FrmPruner::menuEmailFormat_Click()
{
    // The order is the empty check, the size question on the whole text, then the hourglass, the
    // undo copy and the write-back; a stop before storeUndoCopy leaves the undo copy untouched.
    if (!m_frame.emptyCheck())
        return;
    if (!m_frame.sizeConfirmation(m_textBox->Text().size()))
        return;
    BusyPointer busy;
    m_frame.storeUndoCopy();
    m_frame.writeBack(Scope::EntireDocument, emailFormat(m_textBox->Text()));
}

void FrmPruner::menuEmailParagraphs_Click()
{
    if (!m_frame.emptyCheck())
        return;
    // The prompt proposes a backslash; an empty answer, as Cancel gives, ends the command.
    const QString separator =
        m_prompts.input(this, ProgramTitle, QStringLiteral("String to separate paragraphs:"),
                        QStringLiteral("\\"));
    if (separator.isEmpty())
        return;
    // With no separator in the text the command becomes plain Format, which makes its own empty
    // check and size question.
    if (!m_textBox->Text().contains(separator)) {
        menuEmailFormat_Click();
        return;
    }
    if (!m_frame.sizeConfirmation(m_textBox->Text().size()))
        return;
    BusyPointer busy;
    m_frame.storeUndoCopy();
    m_frame.writeBack(Scope::EntireDocument, emailParagraphs(m_textBox->Text(), separator));
}
