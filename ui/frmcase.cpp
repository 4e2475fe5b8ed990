// Edit > Change Case: the command's dialog.

#include "frmcase.h"

#include "dialogsupport.h"
#include "frame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// ask returns as soon as the dialog is shown. The selection and the main window come back through
// the dialog's finished signal, whichever button ends it.
void FrmCase::ask(CommandFrame &frame, const Command &command)
{
    // With nothing selected, the whole text is selected, so the command works on all of it.
    if (frame.selectionLength() == 0)
        frame.select(0, int(frame.text().size()));
    const int selStart = frame.selectionStart();
    const int selLength = frame.selectionLength();
    auto *dialog = new FrmCase(frame, command);
    // No mode changes the length of the text, so the saved selection covers
    // the converted text.
    connect(dialog, &QDialog::finished, &frame,
            [&frame, selStart, selLength] { frame.select(selStart, selLength); });
    // The main window takes no input until the dialog closes; the program's
    // other windows still answer.
    auto *wait = new MainWindowWait(frame.window());
    // The wait object lives exactly as long as the dialog is open. Both accept and reject emit
    // finished.
    connect(dialog, &QDialog::finished, &frame, [wait] { delete wait; });
    dialog->show();
}

FrmCase::FrmCase(CommandFrame &frame, const Command &command)
    : QDialog(&frame.window()),
      m_frame(frame),
      m_command(command),
      m_sentence(named<QRadioButton>("optSentence", tr("&Sentence case."))),
      m_lower(named<QRadioButton>("optLower", tr("lower&case"))),
      m_upper(named<QRadioButton>("optUpper", tr("&UPPERCASE"))),
      m_title(named<QRadioButton>("optTitle", tr("&Title Case"))),
      m_alternating(named<QRadioButton>("optAlternating", tr("&aLtErNaTiNg CaSe")))
{
    setObjectName(QStringLiteral("frmCase"));
    setWindowTitle(tr("Change Case"));
    makeWindowOf(*this, frame.window());
    // Each ask builds a new dialog, so Sentence is checked at every opening.
    m_sentence->setChecked(true);

    QPushButton *ok = dialogButton("cmdOK", tr("&OK"));
    QPushButton *cancel = dialogButton("cmdCancel", tr("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmCase::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &FrmCase::cmdCancel_Click);

    auto *options = new QVBoxLayout;
    for (QRadioButton *mode : {m_sentence, m_lower, m_upper, m_title, m_alternating})
        options->addWidget(mode);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(options);
    constexpr int OptionsToButtons = 12;
    layout->addSpacing(OptionsToButtons);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_sentence);
    setTabOrder(m_sentence, m_lower);
    setTabOrder(m_lower, m_upper);
    setTabOrder(m_upper, m_title);
    setTabOrder(m_title, m_alternating);
    ok->setFocus();

    // Key presses seen by the dialog go to Form_KeyPress as character codes.
    new KeyPreview(*this, [this](int keyAscii) { Form_KeyPress(keyAscii); });
}

// Title is tested last, so it is also what comes back when none of the other four is checked.
CaseMode FrmCase::mode() const
{
    if (m_sentence->isChecked())
        return CaseMode::Sentence;
    if (m_lower->isChecked())
        return CaseMode::Lower;
    if (m_upper->isChecked())
        return CaseMode::Upper;
    if (m_alternating->isChecked())
        return CaseMode::Alternating;
    return CaseMode::Title;
}

void FrmCase::cmdOK_Click()
{
    Answers answers;
    answers.mode = mode();
    // Only a Failed ending rejects. Any other ending accepts. Either way finished fires, which
    // restores the selection and releases the main window.
    if (m_frame.finish(m_command, answers, *this) == CommandFrame::Ending::Failed)
        reject();
    else
        accept();
}

void FrmCase::cmdCancel_Click()
{
    reject();
}

void FrmCase::Form_KeyPress(int KeyAscii)
{
    answerKey(*this, KeyAscii);
}
