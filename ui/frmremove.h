#pragma once

#include "remove.h"

#include <QDialog>

class CommandFrame;
struct Command;
class QCheckBox;
class QLineEdit;

// The Remove dialog. Modeless: the user may go on editing while it is open,
// and OK works on the document as it is at that moment.
class FrmRemove : public QDialog
{
    Q_OBJECT
public:
    // The command's asking: the dialog opens, or comes to the front with its
    // settings where it is open already.
    static void ask(CommandFrame &frame, const Command &command);

    FrmRemove(CommandFrame &frame, const Command &command);

    void cmdOK_Click();
    void cmdCancel_Click();
    // Enter runs OK, Escape closes without change.
    void Form_KeyPress(int KeyAscii);

    // The removals the controls choose.
    RemoveOptions options() const;

private:
    CommandFrame &m_frame;
    const Command &m_command;
    QCheckBox *m_chkRemoveString;
    QLineEdit *m_txtRemoveString;
    QCheckBox *m_chkAscii;
    QLineEdit *m_txtAscii;
    QCheckBox *m_chkSpaces;
    QCheckBox *m_chkTabs;
    QCheckBox *m_chkReturns;
    QCheckBox *m_chkLineFeeds;
};
