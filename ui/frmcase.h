#pragma once

#include "changecase.h"

#include <QDialog>

class FrmPruner;
class QRadioButton;

// The Change Case dialog: five modes, Sentence case chosen at every opening.
// It is modal to the main window; its OK converts the main window's selected
// text in place and closes it.
class FrmCase : public QDialog
{
    Q_OBJECT
public:
    explicit FrmCase(FrmPruner &main);

    void cmdOK_Click();
    void cmdCancel_Click();
    // Enter (13) runs OK, Escape (27) closes without change.
    void Form_KeyPress(int KeyAscii);

    // The mode the option buttons choose.
    CaseMode mode() const;

private:
    FrmPruner &m_main;
    QRadioButton *m_sentence;
    QRadioButton *m_lower;
    QRadioButton *m_upper;
    QRadioButton *m_title;
    QRadioButton *m_alternating;
};
