#pragma once

#include "remove.h"

#include <QDialog>

class FrmPruner;
class QCheckBox;
class QLineEdit;

// The Remove dialog. Modeless: the user may go on editing while it is open,
// and OK works on the document as it is at that moment.
class FrmRemove : public QDialog
{
    Q_OBJECT
public:
    explicit FrmRemove(FrmPruner &main);

    void cmdOK_Click();
    void cmdCancel_Click();
    // Enter (13) runs OK, Escape (27) closes without change.
    void Form_KeyPress(int KeyAscii);

    // The removals the controls choose.
    RemoveOptions options() const;

private:
    FrmPruner &m_main;
    QCheckBox *m_chkRemoveString;
    QLineEdit *m_txtRemoveString;
    QCheckBox *m_chkAscii;
    QLineEdit *m_txtAscii;
    QCheckBox *m_chkSpaces;
    QCheckBox *m_chkTabs;
    QCheckBox *m_chkReturns;
    QCheckBox *m_chkLineFeeds;
};
