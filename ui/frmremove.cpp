// Edit > Remove: the command's dialog.

#include "frmremove.h"

#include "dialogsupport.h"
#include "frame.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

// When a Remove dialog is already open under the main window, it only comes to the front and keeps
// its settings and the command it was made with; the command passed here is used only when a new
// dialog is built.
void FrmRemove::ask(CommandFrame &frame, const Command &command)
{
    if (!bringOpenWindowToFront<FrmRemove>(frame.window()))
        (new FrmRemove(frame, command))->show();
}

// The dialog's parent is the frame's window, so under Qt's parent rule the main window owns it;
// every control is made in the initializer list, which leaves the body to arrange and wire them.
FrmRemove::FrmRemove(CommandFrame &frame, const Command &command)
    : QDialog(&frame.window()),
      m_frame(frame),
      m_command(command),
      m_chkRemoveString(named<QCheckBox>("chkRemoveString", tr("&String:"))),
      m_txtRemoveString(documentTextBox("txtRemoveString", QStringLiteral(">"))),
      m_chkAscii(named<QCheckBox>("chkAscii", tr("&ASCII value:"))),
      m_txtAscii(documentTextBox("txtAscii", QString())),
      m_chkSpaces(named<QCheckBox>("chkSpaces", tr("&Extra spaces"))),
      m_chkTabs(named<QCheckBox>("chkTabs", tr("&Tabs"))),
      m_chkReturns(named<QCheckBox>("chkReturns", tr("&Carriage Returns"))),
      m_chkLineFeeds(named<QCheckBox>("chkLineFeeds", tr("&Linefeeds")))
{
    setObjectName(QStringLiteral("frmRemove"));
    setWindowTitle(tr("Remove..."));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    makeWindowOf(*this, frame.window());
    // The string option starts checked, so the default ">" is chosen for removal before the user
    // clicks anything.
    m_chkRemoveString->setChecked(true);

    QLabel *heading = dialogHeading("lblRemove", tr("Remove..."));
    // The check boxes beside them say what the text boxes hold; a screen
    // reader needs it said of the boxes themselves.
    m_txtRemoveString->setAccessibleName(tr("String to remove"));
    m_txtAscii->setAccessibleName(tr("ASCII value"));

    // The code box is about four characters wide; the string box holds a
    // short string in full.
    const QFontMetrics fixed(m_txtAscii->font());
    constexpr int CodeBoxPadding = 12;
    constexpr int StringBoxCharacters = 16;
    // Worked example: if a digit advances 8 pixels, the code box is fixed at 4 × 8 + 12 = 44
    // pixels; with an "x" of 7 pixels, the string box gets at least 16 × 7 = 112 pixels.
    m_txtAscii->setFixedWidth(fixed.horizontalAdvance(QStringLiteral("0000")) + CodeBoxPadding);
    m_txtRemoveString->setMinimumWidth(fixed.horizontalAdvance(QLatin1Char('x')) * StringBoxCharacters);

    QPushButton *ok = dialogButton("cmdOK", tr("&OK"));
    QPushButton *cancel = dialogButton("cmdCancel", tr("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmRemove::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &FrmRemove::cmdCancel_Click);

    auto *grid = new QGridLayout;
    grid->addWidget(m_chkRemoveString, 0, 0);
    grid->addWidget(m_txtRemoveString, 0, 1);
    grid->addWidget(m_chkAscii, 0, 2);
    grid->addWidget(m_txtAscii, 0, 3);
    // The four plain check boxes each span two columns, so each sits under one
    // check-box-and-text-box pair of the first row.
    grid->addWidget(m_chkSpaces, 1, 0, 1, 2);
    grid->addWidget(m_chkTabs, 1, 2, 1, 2);
    grid->addWidget(m_chkReturns, 2, 0, 1, 2);
    grid->addWidget(m_chkLineFeeds, 2, 2, 1, 2);
    // The second column is held to the string box's minimum width so the grid cannot squeeze that
    // box below it.
    grid->setColumnMinimumWidth(1, m_txtRemoveString->minimumWidth());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog takes its layout's preferred size and cannot be resized, which fits the missing
    // minimize and maximize buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each widget is chained to the next: ten widgets give nine setTabOrder calls, so Tab runs
    // from the string box across the row, through the check boxes to the buttons, and ends on the
    // string check box.
    QWidget *tabOrder[] = {m_txtRemoveString, m_chkAscii, m_txtAscii, m_chkSpaces, m_chkTabs,
                           m_chkReturns, m_chkLineFeeds, ok, cancel, m_chkRemoveString};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Typing replaces the default ">".
    m_txtRemoveString->selectAll();
    m_txtRemoveString->setFocus();

    // Keys pressed anywhere in the dialog reach Form_KeyPress through the KeyPreview built on it.
    new KeyPreview(*this, [this](int keyAscii) { Form_KeyPress(keyAscii); });
}

// Copies each control as it stands: both texts are taken even when their check boxes are off, and
// the code text is passed unchecked for the frame's finish to accept or refuse.
RemoveOptions FrmRemove::options() const
{
    RemoveOptions options;
    options.removeString = m_chkRemoveString->isChecked();
    options.string = m_txtRemoveString->text();
    options.tabs = m_chkTabs->isChecked();
    options.carriageReturns = m_chkReturns->isChecked();
    options.lineFeeds = m_chkLineFeeds->isChecked();
    options.extraSpaces = m_chkSpaces->isChecked();
    options.asciiValue = m_chkAscii->isChecked();
    options.ascii = m_txtAscii->text();
    return options;
}

void FrmRemove::cmdOK_Click()
{
    Answers answers;
    answers.removals = options();
    // When removesNothingAtAll holds for these choices, OK closes like Cancel and nothing is
    // passed to the frame.
    if (removesNothingAtAll(answers.removals)) {
        close();
        return;
    }
    // A refused code leaves the dialog open with its settings, to be put right.
    if (m_frame.finish(m_command, answers, *this) == CommandFrame::Ending::Refused) {
        // The refusal concerns the code box, so its text is selected and focused for the next
        // typing to replace it.
        m_txtAscii->selectAll();
        m_txtAscii->setFocus();
        return;
    }
    close();
}

void FrmRemove::cmdCancel_Click()
{
    close();
}

void FrmRemove::Form_KeyPress(int KeyAscii)
{
    answerKey(*this, KeyAscii);
}
