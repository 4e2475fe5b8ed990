#pragma once

#include "commands.h"
#include "prompts.h"
#include "windowstate.h"

#include <QObject>
#include <QString>

#include <optional>

class TextBox;
class QWidget;

// The command frame: the one way into the document. A formatting command runs
// here step by step, in the order its declaration lists them
// (formatting/commands.h): the checks that end it without a word, the scope
// prompt and the size question, its prompt or dialog, the busy pointer, the
// undo copy and its rollback, the work, the write-back, and the message for a
// refusal or a trapped failure. The edit and file commands change the
// document through it as well, so the undo copy and the unsaved flag live in
// one place.
//
// A command that asks through a dialog stops at its Ask step; the dialog's OK
// hands its answers to finish(), which runs the steps after Ask. While the
// scope prompt waits, that dialog is disabled, so neither Enter nor a click
// can start it a second time.
//
// The frame is a child of the main window named "frame"; tests find it there.
class CommandFrame : public QObject
{
    Q_OBJECT
public:
    CommandFrame(QWidget &window, TextBox &textBox, Prompts &prompts);

    WindowState &state() { return m_state; }
    Prompts &prompts() { return m_prompts; }
    // The main window, as the parent of the dialogs and prompts.
    QWidget &window() { return m_window; }

    // A command from its menu entry or button.
    void run(const Command &command);

    // How a command ended that a dialog finished.
    enum class Ending { Done, Stopped, Refused, Failed };
    // The steps after Ask, with the dialog's answers. `placedFirst`, where
    // given, takes the document's place before them, with the undo copy taken
    // then, so Undo brings the user's own document back (Replace's hidden text).
    Ending finish(const Command &command, const Answers &answers, QWidget &dialog,
                  const std::optional<QString> &placedFirst = std::nullopt);

    // The document.
    const QString &text() const;
    QString selectedText() const;
    int selectionStart() const;
    int selectionLength() const;
    void select(int start, int length);
    // The whole text replaced, the undo copy left alone: Open, View ReadMe,
    // the file named on the command line.
    void load(const QString &text);
    // Changes that store the undo copy first: Cut, Paste, Clear.
    void replaceSelection(const QString &text);
    void replaceText(const QString &text);
    // The undo copy is the text as it is now, before a change the edit area
    // makes itself: text dropped into it or dragged out, a middle-button paste.
    void storeUndoCopy();
    // Swaps the text and the undo copy; a second Undo brings the change back.
    void undo();
    // A plain key, or text an input method commits, about to take effect: the
    // undo copy is the text before it, and the typing is unsaved.
    void typing();
    // The unsaved-typing question is due.
    bool hasUnsavedTyping() const;

signals:
    // The undo copy was stored, swapped or given back; it may be the same
    // text as before.
    void undoCopyChanged();

private:
    struct Run;
    Ending runSteps(const Command &command, std::size_t first, Run &run);
    std::optional<Ending> runStep(const Command &command, Step step, Run &run);
    void askThroughDialog(const Command &command);
    bool askForValue(const Command &command, Answers &answers);

    QWidget &m_window;
    TextBox &m_textBox;
    Prompts &m_prompts;
    WindowState m_state;
};

// The hourglass while a command works: on from construction to off() or the
// end of the scope. Every message shown after the work comes after off().
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    void off();

private:
    bool m_on = true;
};
