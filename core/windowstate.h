#pragma once

#include <QString>

// What the main window keeps from one command to the next.
struct WindowState
{
    // The one undo copy: the text as it was before the last change. Undo swaps
    // it with the text, so a second Undo re-applies the change.
    QString backupString;
    // The scope prompt's last answer: true for the entire document.
    bool booPerformOnEntire = true;
    // The last string asked for by Find.
    QString findString;
    // True while nothing has been typed since start-up, Open or Save As.
    bool booSaved = true;
};

// Modifier mask of a key event: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta.
enum KeyShift { ShiftMask = 1, CtrlMask = 2, AltMask = 4, MetaMask = 8 };

// What the edit control's key-down handling does with a key.
enum class KeyDownAction {
    Undo,           // Ctrl+Z, swallowed
    Paste,          // Ctrl+V, swallowed
    Cut,            // Ctrl+X, swallowed
    StoreUndoCopy,  // any key without Ctrl, Alt or Meta, before it takes effect
    LeaveToControl, // every other combination
};

// keyCode is the letter's upper-case character code for letter keys.
KeyDownAction classifyKeyDown(int keyCode, int shift);
