#pragma once

#include "prompts.h"

#include <QDialog>

// The scope prompt: asks whether a command works on the entire document or
// just the selected text. Closed any other way, it leaves the answer Closed
// and the command keeps the scope it had.
class FrmSelector : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSelector(QWidget *parent = nullptr);
    Prompts::ScopeAnswer answer() const { return m_answer; }

private:
    void cmdEntire_Click();
    void cmdSelected_Click();

    Prompts::ScopeAnswer m_answer = Prompts::ScopeAnswer::Closed;
};
