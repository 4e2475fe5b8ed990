// Special > Web Page: Format, Format With Paragraphs and Remove Tags.

#include "frmpruner.h"

#include "textbox.h"
#include "webformat.h"
#include "webparagraphs.h"

#include <exception>

// Format and Format With Paragraphs trap any failure (such as memory running
// out on a huge text): the command ends at once without a message, and the
// busy pointer goes off as the stack unwinds.

void FrmPruner::menuWebFormat_Click()
{
    try {
        if (!m_frame.emptyCheck())
            return;
        const Scope scope = m_frame.scopeChoice();
        const QString strText = m_frame.workingText(scope);
        if (!m_frame.sizeConfirmation(strText.size()))
            return;
        BusyPointer busy;
        m_frame.storeUndoCopy();
        m_frame.writeBack(scope, webFormat(strText));
    } catch (const std::exception &) {
    }
}

void FrmPruner::menuWebParagraphs_Click()
{
    try {
        if (!m_frame.emptyCheck())
            return;
        const Scope scope = m_frame.scopeChoice();
        const QString strText = m_frame.workingText(scope);
        const QString separator =
            m_prompts.input(this, ProgramTitle, QStringLiteral("String to separate paragraphs:"),
                            QStringLiteral("\\"));
        if (separator.isEmpty())
            return;
        if (!strText.contains(separator)) {
            menuWebFormat_Click();
            return;
        }
        if (!m_frame.sizeConfirmation(strText.size()))
            return;
        BusyPointer busy;
        m_frame.storeUndoCopy();
        m_frame.writeBack(scope, webParagraphs(strText, separator));
    } catch (const std::exception &) {
    }
}

void FrmPruner::menuRemoveTags_Click()
{
    if (!m_frame.emptyCheck())
        return;
    const Scope scope = m_frame.scopeChoice();
    const QString strText = m_frame.workingText(scope);
    BusyPointer busy;
    m_frame.storeUndoCopy();
    m_frame.writeBack(scope, strRemoveTags(strText));
}
