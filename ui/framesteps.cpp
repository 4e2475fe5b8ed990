/*
 * Offers the command steps as separate calls that each command handler invokes in its own order,
 * each step that can end a command returning false before anything changes. The frame works on a
 * text box and a WindowState it holds by reference, so the scope answer and the undo copy it keeps
 * are shared with the window that owns them. BusyPointer sets the hourglass for the span between
 * construction and off() or destruction.
 */
#include "framesteps.h"

#include "commandframe.h"
#include "textbox.h"
#include "windowstate.h"

#include <QGuiApplication>

CommandFrame::CommandFrame(QWidget &window, TextBox &textBox, WindowState &state,
                           Prompts &prompts)
    : m_window(window), m_textBox(textBox), m_state(state), m_prompts(prompts)
{
}

bool CommandFrame::emptyCheck() const
{
    return !m_textBox.Text().isEmpty();
}

bool CommandFrame::selectionGuard() const
{
    // A selection of length zero counts as none.
    return m_textBox.SelLength() > 0;
}

Scope CommandFrame::scopeChoice()
{
    // Only a partial selection asks; closing the prompt keeps the last answer, so the previous
    // scope is used again.
    if (!commandFrame::isPartialSelection(m_textBox.SelLength(), m_textBox.Text().size()))
        return Scope::EntireDocument;
    switch (m_prompts.scope(&m_window)) {
    case Prompts::ScopeAnswer::EntireDocument: m_state.booPerformOnEntire = true; break;
    case Prompts::ScopeAnswer::SelectedText: m_state.booPerformOnEntire = false; break;
    case Prompts::ScopeAnswer::Closed: break;
    }
    return m_state.booPerformOnEntire ? Scope::EntireDocument : Scope::Selection;
}

QString CommandFrame::workingText(Scope scope) const
{
    // The working copy is taken at call time, so it follows any change made since the scope was
    // chosen.
    return scope == Scope::EntireDocument ? m_textBox.Text() : m_textBox.SelText();
}

bool CommandFrame::sizeConfirmation(qsizetype length)
{
    // Short texts go on without asking; longer ones go on only when the user agrees.
    if (!commandFrame::needsSizeConfirmation(length))
        return true;
    return m_prompts.question(&m_window, ProgramTitle,
                              commandFrame::sizeConfirmationText(length));
}

void CommandFrame::storeUndoCopy()
{
    // Always the whole text, whatever the scope, so an undo brings back the whole document;
    // nothing is announced when it changes.
    m_state.backupString = m_textBox.Text();
}

void CommandFrame::writeBack(Scope scope, const QString &result)
{
    // A selection's result replaces just the selection, with no line breaks added around it.
    if (scope == Scope::EntireDocument)
        m_textBox.setText(result);
    else
        m_textBox.setSelText(result);
}

void CommandFrame::operationErrorReport(const QString &source, const QString &description)
{
    // The report goes to the main window under the program title.
    m_prompts.message(&m_window, ProgramTitle,
                      commandFrame::operationErrorReport(source, description));
}

BusyPointer::BusyPointer()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    off();
}

void BusyPointer::off()
{
    // The flag keeps off() followed by the destructor from restoring the cursor twice.
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
    m_on = false;
}
