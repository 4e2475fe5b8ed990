#pragma once

#include "changecase.h"

#include <QDialog>

class CommandFrame;
struct Command;
class QRadioButton;

// The Change Case dialog: five modes, Sentence case chosen at every opening.
// It is modal to the main window; its OK converts the selected text in place
// and closes it.
class FrmCase : public QDialog
{
    Q_OBJECT
public:
    // The command's asking: with nothing selected the whole text is selected,
    // the dialog opens, and whichever way it closes, the selection it opened
    // with comes back.
    static void ask(CommandFrame &frame, const Command &command);

    FrmCase(CommandFrame &frame, const Command &command);

    void cmdOK_Click();
    void cmdCancel_Click();
    // Enter runs OK, Escape closes without change.
    void Form_KeyPress(int KeyAscii);

    // The mode the option buttons choose.
    CaseMode mode() const;

private:
    CommandFrame &m_frame;
    const Command &m_command;
    QRadioButton *m_sentence;
    QRadioButton *m_lower;
    QRadioButton *m_upper;
    QRadioButton *m_title;
    QRadioButton *m_alternating;
};
