// Edit > Change Case: the command and its dialog.

#include "frmcase.h"

#include "dialogsupport.h"
#include "frmpruner.h"
#include "textbox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void FrmPruner::menuChangeCase_Click()
{
    if (!m_frame.emptyCheck())
        return;
    if (m_textBox->SelLength() == 0) {
        m_textBox->setSelStart(0);
        m_textBox->setSelLength(int(m_textBox->Text().size()));
    }
    const int selStart = m_textBox->SelStart();
    const int selLength = m_textBox->SelLength();
    auto *dialog = new FrmCase(*this);
    // Every way of closing the dialog ends here. No mode changes the length
    // of the text, so the saved selection covers the converted text.
    connect(dialog, &QDialog::finished, this, [this, selStart, selLength] {
        m_textBox->setSelStart(selStart);
        m_textBox->setSelLength(selLength);
    });
    // Modal to the main window: it takes no input until the dialog closes.
    dialog->open();
}

FrmCase::FrmCase(FrmPruner &main)
    : QDialog(&main),
      m_main(main),
      m_sentence(named<QRadioButton>("optSentence", QStringLiteral("&Sentence case."))),
      m_lower(named<QRadioButton>("optLower", QStringLiteral("lower&case"))),
      m_upper(named<QRadioButton>("optUpper", QStringLiteral("&UPPERCASE"))),
      m_title(named<QRadioButton>("optTitle", QStringLiteral("&Title Case"))),
      m_alternating(named<QRadioButton>("optAlternating", QStringLiteral("&aLtErNaTiNg CaSe")))
{
    setObjectName(QStringLiteral("frmCase"));
    setWindowTitle(QStringLiteral("Change Case"));
    makeWindowOf(*this, main);
    m_sentence->setChecked(true);

    QPushButton *ok = dialogButton("cmdOK", QStringLiteral("&OK"));
    QPushButton *cancel = dialogButton("cmdCancel", QStringLiteral("Cancel"));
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
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_sentence);
    setTabOrder(m_sentence, m_lower);
    setTabOrder(m_lower, m_upper);
    setTabOrder(m_upper, m_title);
    setTabOrder(m_title, m_alternating);
    ok->setFocus();

    new KeyPreview(*this, [this](int keyAscii) { Form_KeyPress(keyAscii); });
}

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
    TextBox &box = *m_main.txtTextBox();
    CommandFrame &frame = m_main.frame();
    BusyPointer busy;
    const QString strText = box.SelText();
    frame.storeUndoCopy();
    const Checked<QString> converted = changeCase(strText, mode());
    if (converted.error) {
        busy.off();
        frame.operationErrorReport(converted.error->source, converted.error->description);
        reject();
        return;
    }
    frame.writeBack(Scope::Selection, converted.value);
    busy.off();
    accept();
}

void FrmCase::cmdCancel_Click()
{
    reject();
}

void FrmCase::Form_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        cmdOK_Click();
    else if (KeyAscii == 27)
        cmdCancel_Click();
}
