/*
 * Asks whether a command covers the entire document or only the selected text, and blocks its
 * caller until the dialog closes. ask shows the dialog and runs a local event loop that the
 * finished signal ends. Each button stores its answer and accepts; any other close leaves the
 * answer Closed. While the dialog is shown it holds a MainWindowWait over its parent's top-level
 * window, created on show and released on hide.
 */
#include "frmselector.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FrmSelector::FrmSelector(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(ProgramTitle);
    auto *label = new QLabel(tr("Would you like to perform this action on the entire document, "
                                "or just the selected text? "));
    label->setObjectName(QStringLiteral("Label1"));
    // The question ends in a blank, which a screen reader has no use for.
    label->setAccessibleName(label->text().trimmed());
    label->setWordWrap(true);
    auto *entire = new QPushButton(tr("Entire Document"));
    entire->setObjectName(QStringLiteral("cmdEntire"));
    entire->setDefault(true);
    auto *selected = new QPushButton(tr("Selected Text"));
    selected->setObjectName(QStringLiteral("cmdSelected"));
    connect(entire, &QPushButton::clicked, this, &FrmSelector::cmdEntire_Click);
    connect(selected, &QPushButton::clicked, this, &FrmSelector::cmdSelected_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(entire);
    buttons->addWidget(selected);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    entire->setFocus();
}

// exec returns only after finished, which both accept and every other closing emit, so m_answer is
// read once the choice is made.
Prompts::ScopeAnswer FrmSelector::ask()
{
    QEventLoop wait;
    connect(this, &QDialog::finished, &wait, &QEventLoop::quit);
    show();
    wait.exec();
    return m_answer;
}

void FrmSelector::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The check keeps a second show from building a second wait, and without a parent nothing is
    // held.
    if (parentWidget() && !m_mainWindowWait)
        m_mainWindowWait = std::make_unique<MainWindowWait>(*parentWidget()->window());
}

void FrmSelector::hideEvent(QHideEvent *event)
{
    // The wait is released before the base class hides the dialog.
    m_mainWindowWait.reset();
    QDialog::hideEvent(event);
}

void FrmSelector::cmdEntire_Click()
{
    m_answer = Prompts::ScopeAnswer::EntireDocument;
    accept();
}

void FrmSelector::cmdSelected_Click()
{
    m_answer = Prompts::ScopeAnswer::SelectedText;
    accept();
}
