// Edit > Replace: the command's dialog.

#include "frmreplace.h"

#include "asciicode.h"
#include "dialogsupport.h"
#include "frame.h"
#include "linebreaks.h"

#include <QButtonGroup>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

// When a Replace dialog is already open under the main window, it only comes to the front and
// keeps its settings and its own command; the command passed here is used only for a new dialog.
void FrmReplace::ask(CommandFrame &frame, const Command &command)
{
    if (!bringOpenWindowToFront<FrmReplace>(frame.window()))
        (new FrmReplace(frame, command))->show();
}

FrmReplace::FrmReplace(CommandFrame &commandFrame, const Command &command)
    : QDialog(&commandFrame.window()), m_frame(commandFrame), m_command(command)
{
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(tr("Replace..."));
    makeWindowOf(*this, commandFrame.window());

    // The replacement group sits in a frame of its own, which makes it a
    // second set of mutually exclusive options.
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::NoFrame);

    // The search box belongs to the dialog and the replacement box to the frame, which keeps each
    // box beside its own group of options.
    m_txtReplace = documentTextBox("txtReplace", QString(), this);
    QPushButton *asciiReplace = dialogButton("cmdReplace", tr("&ASCII..."), this);
    m_txtWith = documentTextBox("txtWith", QString(), frame);
    // Worked example: with an "x" 7 pixels wide, each string box is at least 20 × 7 = 140 pixels.
    constexpr int StringBoxCharacters = 20;
    for (QLineEdit *box : {m_txtReplace, m_txtWith})
        box->setMinimumWidth(QFontMetrics(box->font()).horizontalAdvance(QLatin1Char('x'))
                             * StringBoxCharacters);
    QPushButton *asciiWith = dialogButton("cmdWith", tr("A&SCII..."), frame);
    QPushButton *ok = dialogButton("cmdOK", tr("&OK"), this);
    QPushButton *cancel = dialogButton("cmdCancel", tr("Cancel"), this);
    ok->setDefault(true);
    m_optRLine = named<QRadioButton>("optRLine", tr("&Line breaks"), this);
    m_optRTab = named<QRadioButton>("optRTab", tr("&Tabs"), this);
    // The two option buttons without text sit just left of the text boxes; choosing one means the
    // typed string is used.
    m_optWString = named<QRadioButton>("optWString", QString(), frame);
    m_optWLine = named<QRadioButton>("optWLine", tr("Line &break"), frame);
    m_optWTab = named<QRadioButton>("optWTab", tr("T&ab"), frame);
    m_optRString = named<QRadioButton>("optRString", QString(), this);
    // The two bare option circles stand for the typed strings.
    m_optRString->setAccessibleName(tr("Search for the string"));
    m_optWString->setAccessibleName(tr("Replace by the string"));
    // Both groups start on the typed strings, so typing in the two boxes alone sets up a plain
    // string replacement.
    m_optRString->setChecked(true);
    m_optWString->setChecked(true);
    // Two button groups keep the choices independent: checking Tab for the replacement leaves Line
    // breaks checked for the search, and within each group only one option can be on.
    auto *searchGroup = new QButtonGroup(this);
    for (QRadioButton *choice : {m_optRString, m_optRLine, m_optRTab})
        searchGroup->addButton(choice);
    auto *replacementGroup = new QButtonGroup(frame);
    for (QRadioButton *choice : {m_optWString, m_optWLine, m_optWTab})
        replacementGroup->addButton(choice);

    QLabel *heading = dialogHeading("lblMain", tr("Replace..."));

    // The read-only box holds the hidden text converted to the platform's line breaks and is
    // hidden at once; no layout receives it.
    m_txtEasterEgg = new QPlainTextEdit(this);
    m_txtEasterEgg->setObjectName(QStringLiteral("txtEasterEgg"));
    m_txtEasterEgg->setReadOnly(true);
    m_txtEasterEgg->setPlainText(withPlatformLineBreaks(hiddenText()));
    m_txtEasterEgg->hide();

    connect(asciiReplace, &QPushButton::clicked, this, &FrmReplace::cmdReplace_Click);
    connect(asciiWith, &QPushButton::clicked, this, &FrmReplace::cmdWith_Click);
    connect(ok, &QPushButton::clicked, this, &FrmReplace::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &FrmReplace::cmdCancel_Click);

    auto *withGrid = new QGridLayout(frame);
    withGrid->setContentsMargins(0, 0, 0, 0);
    withGrid->addWidget(m_optWString, 0, 0);
    withGrid->addWidget(m_txtWith, 0, 1);
    withGrid->addWidget(asciiWith, 0, 2);
    withGrid->addWidget(m_optWLine, 1, 0, 1, 2);
    withGrid->addWidget(m_optWTab, 2, 0, 1, 2);

    auto *grid = new QGridLayout;
    // Each label is tied to its text box; the replacement's box sits in the
    // frame, out of its label's reach, so both boxes are named as well.
    auto *replaceLabel = named<QLabel>("lblReplace", tr("Replace:"));
    replaceLabel->setBuddy(m_txtReplace);
    auto *withLabel = named<QLabel>("lblWith", tr("With:"));
    withLabel->setBuddy(m_txtWith);
    m_txtReplace->setAccessibleName(tr("Replace"));
    m_txtWith->setAccessibleName(tr("With"));
    grid->addWidget(replaceLabel, 0, 0);
    auto *searchRow = new QGridLayout;
    searchRow->addWidget(m_optRString, 0, 0);
    searchRow->addWidget(m_txtReplace, 0, 1);
    searchRow->addWidget(asciiReplace, 0, 2);
    searchRow->addWidget(m_optRLine, 1, 0, 1, 2);
    searchRow->addWidget(m_optRTab, 2, 0, 1, 2);
    grid->addLayout(searchRow, 0, 1);
    grid->addWidget(withLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(frame, 1, 1);
    // The cell at row 0, column 0 is the Replace label; aligning it to the top matches the With
    // label, so each label lines up with the first row of its three-row group.
    grid->itemAtPosition(0, 0)->setAlignment(Qt::AlignTop);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->addLayout(grid);
    // Eight pixels separate the two option groups from the OK and Cancel column.
    constexpr int GroupsToButtons = 8;
    body->addSpacing(GroupsToButtons);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab visits the text boxes and their ASCII buttons first, then OK and Cancel, then the option
    // buttons, and ends on the search string option.
    QWidget *tabOrder[] = {m_txtReplace, asciiReplace, m_txtWith, asciiWith, ok, cancel,
                           m_optRLine, m_optRTab, m_optWString, m_optWLine, m_optWTab,
                           m_optRString};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    m_txtReplace->setFocus();

    new KeyPreview(*this, [this](int keyAscii) { Form_KeyPress(keyAscii); });
}

// Reads the text from the program's resources as UTF-8 and gives it the document's line breaks;
// when the resource cannot be opened, the result is an empty string.
QString FrmReplace::hiddenText()
{
    QFile file(QStringLiteral(":/texts/hidden-text.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return withDocumentLineBreaks(QString::fromUtf8(file.readAll()));
}

// Each choice falls through to Tab when neither its string nor its line-break option is checked:
// with Tabs checked for the search, search is Kind::Tab. Both texts are copied whatever kind is
// chosen.
ReplaceOptions FrmReplace::options() const
{
    using Kind = ReplaceOptions::Kind;
    ReplaceOptions options;
    options.search = m_optRString->isChecked() ? Kind::String
        : m_optRLine->isChecked()              ? Kind::LineBreak
                                               : Kind::Tab;
    options.searchString = m_txtReplace->text();
    options.replacement = m_optWString->isChecked() ? Kind::String
        : m_optWLine->isChecked()                   ? Kind::LineBreak
                                                    : Kind::Tab;
    options.replacementString = m_txtWith->text();
    return options;
}

void FrmReplace::cmdOK_Click()
{
    Answers answers;
    answers.replacement = options();
    // When the options' searchValue is empty, OK closes like Cancel and nothing reaches the frame.
    if (answers.replacement.searchValue().isEmpty()) {
        close();
        return;
    }
    // The hidden text takes the document's place before the replacement runs
    // over it; the undo copy keeps the user's own document.
    const std::optional<QString> hidden = answers.replacement.triggersHiddenText()
        ? std::optional<QString>(hiddenText())
        : std::nullopt;
    // A refusal leaves the dialog open for the user to change the values.
    if (m_frame.finish(m_command, answers, *this, hidden) != CommandFrame::Ending::Refused)
        close();
}

void FrmReplace::cmdCancel_Click()
{
    close();
}

void FrmReplace::cmdReplace_Click()
{
    appendCharacterByCode(m_txtReplace,
                          tr("Decimal ASCII values are from 0 to 254. Try again."));
}

void FrmReplace::cmdWith_Click()
{
    appendCharacterByCode(m_txtWith, tr("ASCII values are from 0 to 254."));
}

// The prompt proposes 9. A non-numeric answer is dropped silently; a number out of range shows the
// calling button's message; an accepted code puts its character at the end of the box's text,
// wherever the cursor was.
void FrmReplace::appendCharacterByCode(QLineEdit *box, const QString &outOfRange)
{
    const QString answer = m_frame.prompts().input(this, tr("ASCII value..."),
                                                   tr("ASCII value:"),
                                                   QStringLiteral("9"));
    const asciiCode::Code code = asciiCode::parse(answer);
    switch (code.verdict) {
    case asciiCode::Verdict::NotNumeric:
        return;
    case asciiCode::Verdict::OutOfRange:
        m_frame.prompts().message(this, ProgramTitle, outOfRange);
        return;
    case asciiCode::Verdict::Accepted:
        box->setText(box->text() + asciiCode::character(code.code));
        return;
    }
}

void FrmReplace::Form_KeyPress(int KeyAscii)
{
    answerKey(*this, KeyAscii);
}
