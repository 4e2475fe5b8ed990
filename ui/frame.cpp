/*
 * Runs each formatting command as its list of steps, carrying one Run record from step to step
 * through runStep. run() starts at the first step; a dialog's OK calls finish(), which starts just
 * after the Ask step with the dialog's answers. A FailureTrap step runs all the steps after it
 * inside a try, turning a std::exception into a silent stop. The document methods used by the edit
 * and file commands go through the same text box and keep the undo copy in m_state, announcing
 * each store or swap with undoCopyChanged.
 */
#include "frame.h"

#include "commandframe.h"
#include "frmcase.h"
#include "frmremove.h"
#include "frmreplace.h"
#include "linelength.h"
#include "textbox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <exception>

namespace {

// Which part of the document a command works on and writes back to.
enum class Scope { EntireDocument, Selection };

// The line break that frames a selection's result in WriteBackFramed.
const QString CrLf = QStringLiteral("\r\n");

} // namespace

// What one run of a command carries from step to step.
struct CommandFrame::Run
{
    // Filled by askForValue for the inline prompts, or handed in by finish() from a dialog.
    Answers answers;
    QWidget *dialog = nullptr; // the dialog whose OK finishes the command
    Scope scope = Scope::EntireDocument;
    // Tells SizeQuestion whether `working` holds the chosen text yet.
    bool scopeChosen = false;
    QString working;           // strText: what the work transforms
    // Optional so the Work step can turn the hourglass off before a message; otherwise it goes off
    // when the Run is destroyed.
    std::optional<BusyPointer> busy;
    // The undo copy as it was before this command replaced it, for a rollback.
    std::optional<QString> undoCopyBefore;
    // Set once the undo copy is stored for this run, so the UndoCopy step never stores it a second
    // time.
    bool undoCopyTaken = false;
    TextResult result;
};

CommandFrame::CommandFrame(QWidget &window, TextBox &textBox, Prompts &prompts)
    : QObject(&window), m_window(window), m_textBox(textBox), m_prompts(prompts)
{
    setObjectName(QStringLiteral("frame"));
}

void CommandFrame::run(const Command &command)
{
    // A fresh Run for each command; between commands only m_state carries over.
    Run run;
    runSteps(command, 0, run);
}

CommandFrame::Ending CommandFrame::finish(const Command &command, const Answers &answers,
                                          QWidget &dialog,
                                          const std::optional<QString> &placedFirst)
{
    Run run;
    run.answers = answers;
    run.dialog = &dialog;
    // The undo copy is the user's document before the placed text replaces it; marking it taken
    // keeps the UndoCopy step from overwriting it with the placed text, and leaves undoCopyBefore
    // empty, so no rollback happens.
    if (placedFirst) {
        storeUndoCopy();
        m_textBox.setText(*placedFirst);
        run.undoCopyTaken = true;
    }
    // Finds the Ask step; for steps {EmptyCheck, Ask, BusyOn, Work} afterAsk is 1 and the run
    // starts at BusyOn. With no Ask step afterAsk equals the step count, no step runs and the
    // result is Done.
    std::size_t afterAsk = 0;
    while (afterAsk < command.steps.size() && command.steps[afterAsk] != Step::Ask)
        ++afterAsk;
    return runSteps(command, afterAsk + 1, run);
}

CommandFrame::Ending CommandFrame::runSteps(const Command &command, std::size_t first, Run &run)
{
    for (std::size_t i = first; i < command.steps.size(); ++i) {
        // The steps after the trap run once, inside the try, through a recursive call whose ending
        // is returned as this one's; steps before the trap stay outside the try.
        if (command.steps[i] == Step::FailureTrap) {
            // Whatever was already written stays; the busy pointer goes off
            // when the run ends, without a message.
            try {
                return runSteps(command, i + 1, run);
            } catch (const std::exception &) {
                return Ending::Stopped;
            }
        }
        // A step returns an Ending to end the command, or nothing to go on.
        if (const std::optional<Ending> ending = runStep(command, command.steps[i], run))
            return *ending;
    }
    return Ending::Done;
}

// How the command ends at this step, or nothing to go on with the next one.
std::optional<CommandFrame::Ending> CommandFrame::runStep(const Command &command, Step step,
                                                         Run &run)
{
    switch (step) {
    case Step::FailureTrap:
        break;
    case Step::EmptyCheck:
        // The empty and selection checks end the command without a message.
        if (m_textBox.Text().isEmpty())
            return Ending::Stopped;
        break;
    case Step::SelectionGuard:
        if (m_textBox.SelLength() == 0)
            return Ending::Stopped;
        break;
    case Step::SizeQuestion: {
        // The working text, or the whole text where none is chosen yet.
        const qsizetype length = run.scopeChosen ? run.working.size() : m_textBox.Text().size();
        // Only lengths past the limit ask; answering no ends the command as Stopped.
        if (commandFrame::needsSizeConfirmation(length)
            && !m_prompts.question(&m_window, ProgramTitle,
                                   commandFrame::sizeConfirmationText(length)))
            return Ending::Stopped;
        break;
    }
    case Step::ScopeChoice:
        // The dialog is enabled again here only when the work stops with a message.
        if (run.dialog)
            run.dialog->setEnabled(false);
        // Only a partial selection asks; closing the prompt keeps the last answer in
        // booPerformOnEntire, so the previous scope repeats. No selection or the whole text
        // selected means the entire document, with the stored answer left alone.
        if (commandFrame::isPartialSelection(m_textBox.SelLength(), m_textBox.Text().size())) {
            switch (m_prompts.scope(&m_window)) {
            case Prompts::ScopeAnswer::EntireDocument: m_state.booPerformOnEntire = true; break;
            case Prompts::ScopeAnswer::SelectedText: m_state.booPerformOnEntire = false; break;
            case Prompts::ScopeAnswer::Closed: break;
            }
            run.scope = m_state.booPerformOnEntire ? Scope::EntireDocument : Scope::Selection;
        } else {
            run.scope = Scope::EntireDocument;
        }
        run.working = run.scope == Scope::EntireDocument ? m_textBox.Text() : m_textBox.SelText();
        run.scopeChosen = true;
        break;
    case Step::WholeText:
        run.scope = Scope::EntireDocument;
        run.working = m_textBox.Text();
        run.scopeChosen = true;
        break;
    case Step::SelectedText:
        run.scope = Scope::Selection;
        run.working = m_textBox.SelText();
        run.scopeChosen = true;
        break;
    case Step::Ask:
        // A dialog command opens its dialog and stops; the dialog's OK later continues through
        // finish().
        if (command.ask == Ask::CaseMode || command.ask == Ask::Removals
            || command.ask == Ask::Replacement) {
            askThroughDialog(command);
            return Ending::Stopped;
        }
        // Cancelling an inline prompt ends the command before any change.
        if (!askForValue(command, run.answers))
            return Ending::Stopped;
        break;
    case Step::FallBack:
        // The fallback command starts afresh through run(), with its own Run, and this command
        // ends as Stopped.
        if (command.fallsBack(run.working, run.answers)) {
            this->run(::command(command.fallback));
            return Ending::Stopped;
        }
        break;
    case Step::BusyOn:
        run.busy.emplace();
        break;
    case Step::UndoCopy:
        if (!run.undoCopyTaken) {
            // The undo copy as it stood before this command, kept for a rollback on refusal.
            run.undoCopyBefore = m_state.backupString;
            storeUndoCopy();
            run.undoCopyTaken = true;
        }
        break;
    case Step::Work:
        // A command whose result is unchanged ends as Done without writing back.
        run.result = command.work(run.working, run.answers);
        // Nothing to write back; the undo copy stays as this command left it.
        if (run.result.isUnchanged())
            return Ending::Done;
        if (run.result.stopped()) {
            // Messages come after the hourglass, and from a dialog that takes
            // input again.
            run.busy.reset();
            // Messages belong to the dialog when there is one, otherwise to the main window.
            QWidget *parent = run.dialog ? run.dialog : &m_window;
            if (run.dialog)
                run.dialog->setEnabled(true);
            // A failure is reported with its source and message; the undo copy this command stored
            // stays.
            if (run.result.isFailed()) {
                m_prompts.message(parent, ProgramTitle,
                                  commandFrame::operationErrorReport(run.result.source,
                                                                     run.result.message));
                return Ending::Failed;
            }
            // A refusal gives the earlier undo copy back only when the command asks for it and
            // this run stored the copy itself.
            if (command.rollBackUndoCopyOnRefusal && run.undoCopyBefore) {
                m_state.backupString = *run.undoCopyBefore;
                emit undoCopyChanged();
            }
            m_prompts.message(parent, ProgramTitle, run.result.message);
            return Ending::Refused;
        }
        break;
    case Step::WriteBack:
    case Step::WriteBackFramed: {
        // Framing applies only to WriteBackFramed on a selection: a result "abc" goes in as CR LF,
        // "abc", CR LF. The entire document is never framed.
        const bool framed = step == Step::WriteBackFramed && run.scope == Scope::Selection;
        const QString &result = run.result.value;
        if (run.scope == Scope::EntireDocument)
            m_textBox.setText(result);
        else
            m_textBox.setSelText(framed ? CrLf + result + CrLf : result);
        break;
    }
    }
    return std::nullopt;
}

bool CommandFrame::askForValue(const Command &command, Answers &answers)
{
    const Prompt &prompt = command.prompt;
    // The translated caption when one is given and not empty, otherwise the program title.
    const QString caption = prompt.caption && *prompt.caption
        ? QCoreApplication::translate("Commands", prompt.caption)
        : ProgramTitle;
    // Links asks with a check box starting unchecked; closing it gives no value, which ends the
    // command, and leaves links false.
    if (command.ask == Ask::Links) {
        const std::optional<bool> links = m_prompts.checkBox(
            &m_window, caption, QCoreApplication::translate("Commands", prompt.question), false);
        answers.links = links.value_or(false);
        return links.has_value();
    }
    const QString answer = m_prompts.input(&m_window, caption,
                                           QCoreApplication::translate("Commands", prompt.question),
                                           QString::fromUtf8(prompt.proposed));
    // An empty answer is Cancel.
    if (answer.isEmpty())
        return false;
    // The separator is kept exactly as typed.
    if (command.ask == Ask::Separator) {
        answers.separator = answer;
        return true;
    }
    // Any other answer is a width; when readMaximum refuses it, its message is shown and the
    // command stops.
    const Result<int> width = readMaximum(answer);
    if (width.stopped()) {
        m_prompts.message(&m_window, ProgramTitle, width.message);
        return false;
    }
    answers.width = width.value;
    return true;
}

void CommandFrame::askThroughDialog(const Command &command)
{
    // Only the three dialog kinds reach here from runStep; the other kinds do nothing.
    switch (command.ask) {
    case Ask::CaseMode: FrmCase::ask(*this, command); return;
    case Ask::Removals: FrmRemove::ask(*this, command); return;
    case Ask::Replacement: FrmReplace::ask(*this, command); return;
    case Ask::Nothing:
    case Ask::Separator:
    case Ask::Width:
    case Ask::Links: return;
    }
}

const QString &CommandFrame::text() const
{
    // A reference into the text box's own text, valid until that text changes.
    return m_textBox.Text();
}

QString CommandFrame::selectedText() const
{
    return m_textBox.SelText();
}

int CommandFrame::selectionStart() const
{
    return m_textBox.SelStart();
}

int CommandFrame::selectionLength() const
{
    return m_textBox.SelLength();
}

void CommandFrame::select(int start, int length)
{
    // The start is set before the length, so the length counts from the new start.
    m_textBox.setSelStart(start);
    m_textBox.setSelLength(length);
}

void CommandFrame::load(const QString &text)
{
    // Neither the undo copy nor the saved flag changes here.
    m_textBox.setText(text);
}

void CommandFrame::replaceSelection(const QString &text)
{
    storeUndoCopy();
    m_textBox.setSelText(text);
}

void CommandFrame::replaceText(const QString &text)
{
    storeUndoCopy();
    m_textBox.setText(text);
}

void CommandFrame::undo()
{
    // With text "B" and undo copy "A", Undo leaves text "A" and undo copy "B"; a second Undo gives
    // "B" back.
    const QString current = m_textBox.Text();
    m_textBox.setText(m_state.backupString);
    m_state.backupString = current;
    emit undoCopyChanged();
}

void CommandFrame::typing()
{
    // Each key stores the undo copy, so Undo takes back only the latest key.
    storeUndoCopy();
    m_state.booSaved = false;
}

bool CommandFrame::hasUnsavedTyping() const
{
    // An empty document never raises the question, whatever the saved flag says.
    return !m_textBox.Text().isEmpty() && !m_state.booSaved;
}

void CommandFrame::storeUndoCopy()
{
    m_state.backupString = m_textBox.Text();
    emit undoCopyChanged();
}

BusyPointer::BusyPointer()
{
    // Each BusyPointer pushes one override cursor and off() pops it once.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    off();
}

void BusyPointer::off()
{
    // The flag makes off() and the destructor restore the cursor together only once.
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
    m_on = false;
}
