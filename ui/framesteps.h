#pragma once

#include "prompts.h"

#include <QString>

class TextBox;
class QWidget;
struct WindowState;

// Which part of the document a command works on and writes back to.
enum class Scope { EntireDocument, Selection };

// The command frame's steps that need the window. Each command runs the ones
// its row calls for, in its own order; every step that can end the command
// returns false for "stop here, nothing changed".
class CommandFrame
{
public:
    CommandFrame(QWidget &window, TextBox &textBox, WindowState &state, Prompts &prompts);

    // The document is not empty.
    bool emptyCheck() const;
    // Something is selected.
    bool selectionGuard() const;
    // With part of the text selected, asks the scope prompt and keeps the
    // answer in booPerformOnEntire; otherwise the entire document.
    Scope scopeChoice();
    // The working copy strText for a scope.
    QString workingText(Scope scope) const;
    // For texts above the limit, asks whether to go on.
    bool sizeConfirmation(qsizetype length);
    // The undo copy: the whole text before the change.
    void storeUndoCopy();
    void writeBack(Scope scope, const QString &result);
    void operationErrorReport(const QString &source, const QString &description);

private:
    QWidget &m_window;
    TextBox &m_textBox;
    WindowState &m_state;
    Prompts &m_prompts;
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
