// Edit > Line Length (and the Line Length button).

#include "frmpruner.h"

#include "linelength.h"
#include "textbox.h"

#include <optional>

void FrmPruner::menuLineLength_Click()
{
    // The size check comes before the empty check and both before the prompt; a false from either
    // ends the command with no change.
    if (!m_frame.sizeConfirmation(m_textBox->Text().size()))
        return;
    if (!m_frame.emptyCheck())
        return;
    const QString answer = m_prompts.input(this, QStringLiteral("Line Length"),
                                           QStringLiteral("Max number of characters per line:"),
                                           QStringLiteral("60"));
    // Cancel gives the empty string, so an empty answer ends the command.
    if (answer.isEmpty())
        return;
    const MaximumAnswer maximum = readMaximum(answer);
    if (maximum.isRefused()) {
        m_prompts.message(this, ProgramTitle, maximum.refusal);
        return;
    }

    BusyPointer busy;
    const Scope scope = m_frame.scopeChoice();
    const QString strText = m_frame.workingText(scope);

    const Outcome checked = checkLineLength(strText, maximum.maximum);
    if (checked.isRefused()) {
        // The busy pointer goes off before the refusal box is shown.
        busy.off();
        m_prompts.message(this, ProgramTitle, checked.refusal);
        return;
    }
    // The undo copy is stored only once the length check has passed and before wrapping; wrapLines
    // giving nothing then ends the command with nothing written back.
    m_frame.storeUndoCopy();
    const std::optional<QString> wrapped = wrapLines(strText, maximum.maximum);
    if (!wrapped)
        return;
    const QString crLf = QStringLiteral("\r\n");
    // A selection is written back with a CR LF before and after the wrapped text; the entire
    // document gets the wrapped text alone.
    m_frame.writeBack(scope, scope == Scope::EntireDocument ? *wrapped : crLf + *wrapped + crLf);
}
