// Special > E-Mail: Format and Format With Paragraphs.

#include "frmpruner.h"

#include "emailformat.h"
#include "textbox.h"

void FrmPruner::menuEmailFormat_Click()
{
    if (!m_frame.emptyCheck())
        return;
    if (!m_frame.sizeConfirmation(m_textBox->Text().size()))
        return;
    BusyPointer busy;
    m_frame.storeUndoCopy();
    m_frame.writeBack(Scope::EntireDocument, emailFormat(m_textBox->Text()));
}
