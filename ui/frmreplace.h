#pragma once

#include "replace.h"

#include <QDialog>

class FrmPruner;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The Replace dialog. Modeless: the user may go on editing while it is open,
// and OK works on the document as it is at that moment.
class FrmReplace : public QDialog
{
    Q_OBJECT
public:
    explicit FrmReplace(FrmPruner &main);

    void cmdOK_Click();
    void cmdCancel_Click();
    // The ASCII buttons: append a character typed by its code to the search
    // string and to the replacement string.
    void cmdReplace_Click();
    void cmdWith_Click();
    // Enter (13) runs OK, Escape (27) closes without change.
    void Form_KeyPress(int KeyAscii);

    // What the controls choose.
    ReplaceOptions options() const;

    // The hidden text, with CR LF line breaks.
    static QString hiddenText();

private:
    // Asks for a code and appends its character to `box`; `outOfRange` is
    // the button's own message for a number outside 0 to 254.
    void appendCharacterByCode(QLineEdit *box, const QString &outOfRange);
    // Puts the hidden text in the document's place.
    void placeHiddenText();

    FrmPruner &m_main;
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
