/*
 * Sorts a key-down event into a swallowed Ctrl shortcut, an undo snapshot, or the control's own
 * handling.
 */
#include "windowstate.h"

KeyDownAction classifyKeyDown(int keyCode, int shift)
{
    if (shift == CtrlMask) {
        switch (keyCode) {
        case 'Z': return KeyDownAction::Undo;
        case 'V': return KeyDownAction::Paste;
        case 'X': return KeyDownAction::Cut;
        default: break;
        }
    }
    // Only no modifier (0) or Shift alone (1) is below CtrlMask and stores the copy; Ctrl+Shift
    // (3) or Alt goes to the control.
    return shift < CtrlMask ? KeyDownAction::StoreUndoCopy : KeyDownAction::LeaveToControl;
}
