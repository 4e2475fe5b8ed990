#pragma once

#include "changecase.h"
#include "remove.h"
#include "replace.h"
#include "result.h"

#include <QString>

#include <vector>

// Every formatting command, declared once. The window's menu entry of a
// command and prune's command of the same name both run its declaration:
// the window runs its steps through the command frame (ui/frame.h); prune
// reads its answers from the command line and runs its work on the whole
// text, falling back as the declaration says.

// The steps of the command frame, in the words of the frame's table. A
// command lists the ones it runs, in its order.
enum class Step {
    FailureTrap,    // any failure from here on ends the command without a word
    EmptyCheck,     // an empty document ends the command
    SelectionGuard, // nothing selected ends the command
    SizeQuestion,   // above 100,000 characters (the working text, or the whole
                    // text before one is chosen), the user is asked
    ScopeChoice,    // the working text: the entire document, or the selection
                    // where part of the text is selected and the user says so
    WholeText,      // the working text is the whole document
    SelectedText,   // the working text is the selection
    Ask,            // the command's prompt or dialog; a dialog's OK runs the rest
    FallBack,       // where fallsBack holds, the fallback command runs instead
    BusyOn,         // the hourglass, until the command ends
    UndoCopy,       // the whole text before the change becomes the undo copy
    Work,           // the command's own algorithm on the working text
    WriteBack,      // the result replaces the working text
    WriteBackFramed // the same, but a selection's result goes between two line
                    // breaks, so a wrapped block stands on lines of its own
};

// What a command asks for before its work.
enum class Ask {
    Nothing,
    Separator,   // the string that ends a paragraph
    Width,       // the most characters on a line
    CaseMode,    // the Change Case dialog
    Removals,    // the Remove dialog
    Replacement, // the Replace dialog
    Links,       // whether link addresses are written out: a check box
};

// A prompt for one value: its caption (empty for the program's title), its
// question (for a check box, the box's caption) and the answer it proposes,
// which prune takes as the option's default. Caption and question are translated in the "Commands" context
// where the window shows them; prune stays in English.
struct Prompt
{
    const char *caption;
    const char *question;
    const char *proposed;
};

// What the asking gathered; each command's work reads its own.
struct Answers
{
    QString separator;
    int width = 0;
    CaseMode mode = CaseMode::Sentence;
    RemoveOptions removals;
    ReplaceOptions replacement;
    bool links = false;
};

struct Command
{
    const char *name;    // prune's command
    const char *summary; // its line in prune --help
    Ask ask;
    Prompt prompt;       // for a Separator or a Width
    std::vector<Step> steps;
    TextResult (*work)(const QString &text, const Answers &answers);
    // Where fallsBack holds for the working text, the command named
    // `fallback` runs instead, from its own first step.
    bool (*fallsBack)(const QString &text, const Answers &answers) = nullptr;
    const char *fallback = nullptr;
    // A refused work gives the undo copy back as it was before the command.
    bool rollBackUndoCopyOnRefusal = false;
};

// Every command, in the order of prune --help.
const std::vector<Command> &commands();
// The command of that name; a name that is not declared is a programming
// error and stops the program.
const Command &command(const char *name);
const Command *findCommand(const QString &name);
