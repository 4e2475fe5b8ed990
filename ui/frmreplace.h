#pragma once

#include "replace.h"

#include <QDialog>

class CommandFrame;
struct Command;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The Replace dialog. Modeless: the user may go on editing while it is open,
// and OK works on the document as it is at that moment.
class FrmReplace : public QDialog
{
    Q_OBJECT
public:
    // The command's asking: the dialog opens, or comes to the front with its
    // settings where it is open already.
    static void ask(CommandFrame &frame, const Command &command);

    FrmReplace(CommandFrame &frame, const Command &command);

    void cmdOK_Click();
    void cmdCancel_Click();
    // The ASCII buttons: append a character typed by its code to the search
    // string and to the replacement string.
    void cmdReplace_Click();
    void cmdWith_Click();
    // Enter runs OK, Escape closes without change.
    void Form_KeyPress(int KeyAscii);

    // What the controls choose.
    ReplaceOptions options() const;

    // The hidden text, with CR LF line breaks.
    static QString hiddenText();

private:
    // Asks for a code and appends its character to `box`; `outOfRange` is
    // the button's own message for a number outside 0 to 254.
    void appendCharacterByCode(QLineEdit *box, const QString &outOfRange);
    CommandFrame &m_frame;
    const Command &m_command;
    QLineEdit *m_txtReplace;
    QLineEdit *m_txtWith;
    QRadioButton *m_optRString;
    QRadioButton *m_optRLine;
    QRadioButton *m_optRTab;
    QRadioButton *m_optWString;
    QRadioButton *m_optWLine;
    QRadioButton *m_optWTab;
    QPlainTextEdit *m_txtEasterEgg;
};
