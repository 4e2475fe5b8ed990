#pragma once

#include "dialogsupport.h"
#include "prompts.h"

#include <QDialog>

#include <memory>

// The scope prompt: asks whether a command works on the entire document or
// just the selected text. Closed any other way, it leaves the answer Closed
// and the command keeps the scope it had. While it is shown, the main window
// takes no input; the program's other windows still answer.
class FrmSelector : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSelector(QWidget *parent = nullptr);
    Prompts::ScopeAnswer answer() const { return m_answer; }
    // Shows the prompt and waits for its answer.
    Prompts::ScopeAnswer ask();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void cmdEntire_Click();
    void cmdSelected_Click();

    Prompts::ScopeAnswer m_answer = Prompts::ScopeAnswer::Closed;
    std::unique_ptr<MainWindowWait> m_mainWindowWait;
};
