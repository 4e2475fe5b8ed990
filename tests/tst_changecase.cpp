/*
 * Checks case conversion at two levels. First it checks the pure function changeCase and its
 * 1-based helpers booIsWhitespace, booIsPunctuation and lngNextPunctuation, driven by QtTest data
 * tables that compare exact output strings and the fields of the returned Result. Then it checks
 * the FrmCase dialog that the main window's menuChangeCase action opens. The dialog tests use the
 * inherited WindowFixture members to set the text and selection, trigger menu actions and read the
 * scripted prompts. They pick a mode by clicking a radio button, leave the dialog by OK, Cancel,
 * Escape or the window frame, and then check the text, the selection, backupString and any error
 * report.
 */
#include "changecase.h"
#include "commandframe.h"
#include "frmcase.h"
#include "frmpruner.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QMenuBar>
#include <QtTest>

namespace {

// The order must follow the CaseMode values, because buttonOf indexes this array by int(mode).
// eachModeThroughTheDialog checks that clicking buttonOf(mode) makes dialog->mode() return that
// same mode, and dialogControls expects the buttons in this order from top to bottom.
const char *const ModeButtons[] = {"optSentence", "optLower", "optUpper", "optTitle",
                                   "optAlternating"};

const char *buttonOf(CaseMode mode)
{
    // Precondition: int(mode) is 0 to 4, one of the five entries of ModeButtons.
    return ModeButtons[int(mode)];
}

} // namespace

// Each slot ending in _data fills a table of rows. QtTest then runs the slot of the same name
// without the suffix once per row, and that slot reads the columns through QFETCH.
class TestChangeCase : public WindowFixture
{
    Q_OBJECT
private slots:
    void conversion_data();
    void conversion();
    void lengthNeverChanges_data();
    void lengthNeverChanges();
    void sentenceCaseWithoutAnySentenceFails_data();
    void sentenceCaseWithoutAnySentenceFails();
    void characterFunctions_data();
    void characterFunctions();
    void nextPunctuation_data();
    void nextPunctuation();

    void emptyDocumentOpensNoDialog();
    void dialogControls();
    void sentenceCaseIsChosenAtEveryOpening();
    void eachModeThroughTheDialog_data();
    void eachModeThroughTheDialog();
    void noSelectionConvertsTheWholeTextAndSelectsIt();
    void selectionIsConvertedAndStaysSelected();
    void closingWithoutOk_data();
    void closingWithoutOk();
    void enterRunsOkWhereverTheFocusIs();
    void enterRightAfterAnAccessKeyUsesItsMode();
    void whitespaceOnlySelectionReportsTheError();
    void undoBringsTheOriginalBack();

private:
    // Triggers menuChangeCase and returns the main window's FrmCase child, found by a recursive
    // findChild, or null when the action opened no dialog.
    FrmCase *openDialog();
};

void TestChangeCase::conversion_data()
{
    QTest::addColumn<CaseMode>("mode");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Sentence case lowers every character except two kinds: the first character after any leading
    // whitespace, and the first character after each run of . ? ! marks and the whitespace behind
    // them. When that character is a bracket or a quote mark, it takes the capital and the letters
    // behind it stay lower. Whitespace here is space, tab, CR and LF.
    const auto sentence = CaseMode::Sentence;
    QTest::newRow("sentence: leading spaces, three marks, a tail")
        << sentence << "  THE END. why? NOT ME! ok" << "  The end. Why? Not me! Ok";
    QTest::newRow("sentence: e.g. the list") << sentence << "e.g. the list" << "E.G. The list";
    // "A" is raised first. After "BELOW." the next character is ")", so it, and not "more", takes
    // the capital.
    QTest::newRow("sentence: a bracket takes the capital")
        << sentence << "a note (SEE BELOW.) MORE TEXT." << "A note (see below.) more text.";
    QTest::newRow("sentence: HELLO. WORLD, the tail is a sentence too")
        << sentence << "HELLO. WORLD" << "Hello. World";
    QTest::newRow("sentence: no mark at all") << sentence << "THIS IS A TITLE" << "This is a title";
    QTest::newRow("sentence: ... and ?! end one sentence")
        << sentence << "wait... WHAT?!   no WAY" << "Wait... What?!   No way";
    // A line break counts as whitespace but is no sentence mark, so "HERE" on the next line is
    // lowered.
    QTest::newRow("sentence: line breaks and tabs are whitespace")
        << sentence << "\r\n\tINDENTED. TEXT\r\nHERE" << "\r\n\tIndented. Text\r\nhere";
    QTest::newRow("sentence: a quote mark takes the capital")
        << sentence << "\"QUOTED.\" \"NEXT\"" << "\"quoted.\" \"next\"";
    // The no-break space stands first and is not whitespace, so it takes the capital and "ABC" is
    // lowered.
    QTest::newRow("sentence: the no-break space is not whitespace")
        << sentence << QStringLiteral("\u00A0ABC. DEF") << QStringLiteral("\u00A0abc. Def");
    QTest::newRow("sentence: ends with its mark") << sentence << "END." << "End.";
    QTest::newRow("sentence: marks, then a space at the end") << sentence << "OK?! " << "Ok?! ";
    QTest::newRow("sentence: marks first") << sentence << "...AND" << "...And";
    QTest::newRow("sentence: one letter") << sentence << "x" << "X";
    // No whitespace is needed after a mark: the T right after the full stop is raised.
    QTest::newRow("sentence: one.two") << sentence << "ONE.TWO" << "One.Two";

    // Latin, Greek and Cyrillic letters convert alike, and digits and punctuation pass through
    // unchanged.
    QTest::newRow("lower: letters of other scripts")
        << CaseMode::Lower << QStringLiteral("ÀÉÎ ΣΩ ДЖ, 1!") << QStringLiteral("àéî σω дж, 1!");
    // The full upper mapping of ß is "SS", two characters. The expected "STRAßE" keeps ß as it is,
    // so the length does not change, which lengthNeverChanges checks for every mode.
    QTest::newRow("upper: sharp s has no one-letter capital")
        << CaseMode::Upper << QStringLiteral("straße") << QStringLiteral("STRAßE");
    // U+10428 takes two UTF-16 units. The pair is converted as one code point to U+10400, so the
    // result still takes two units.
    QTest::newRow("upper: a Deseret letter, a surrogate pair")
        << CaseMode::Upper << QStringLiteral("a\U00010428b") << QStringLiteral("A\U00010400B");

    // Title case raises the first character and each character that follows one of seven
    // separators: space, tab, LF, CR, VT, FF and NUL. It lowers all other characters. An
    // apostrophe, hyphen, comma or bracket separates nothing, so "o'neil" gives "O'neil", and
    // "(note)" stays as it is because the bracket takes the capital.
    const auto title = CaseMode::Title;
    QTest::newRow("title: hELLO wORLD") << title << "hELLO wORLD" << "Hello World";
    QTest::newRow("title: o'neil") << title << "o'neil" << "O'neil";
    QTest::newRow("title: e-mail") << title << "E-MAIL" << "E-mail";
    QTest::newRow("title: (note)") << title << "(note)" << "(note)";
    QTest::newRow("title: one,two") << title << "one,two" << "One,two";
    // Each separator, including the NUL appended as QChar(0), is followed by a letter that must be
    // raised.
    QTest::newRow("title: all seven separators")
        << title << QStringLiteral("a\tb\nc\rd\u000Be\u000Cf g") + QChar(0) + "h"
        << QStringLiteral("A\tB\nC\rD\u000BE\u000CF G") + QChar(0) + "H";
    // U+00A0 is not among the seven separators, so "two" stays lower.
    QTest::newRow("title: the no-break space separates nothing")
        << title << QStringLiteral("one\u00A0two") << QStringLiteral("One\u00A0two");

    // Each row fixes which characters take a lowered and which a raised slot. The first counted
    // character is lowered, the next one raised, and so on.
    const auto alternating = CaseMode::Alternating;
    QTest::newRow("alternating: Hello, World!") << alternating << "Hello, World!" << "hElLo, wOrLd!";
    QTest::newRow("alternating: ABC") << alternating << "ABC" << "aBc";
    QTest::newRow("alternating: x") << alternating << "x" << "x";
    QTest::newRow("alternating: X") << alternating << "X" << "x";
    QTest::newRow("alternating: ab cd.") << alternating << "ab cd." << "aB cD.";
    QTest::newRow("alternating: counts across lines") << alternating << "ab\r\ncd" << "aB\r\ncD";
    // Digits and commas take slots too. The 1 is lowered with no effect, a is raised, the comma
    // takes a lowered slot, so b is raised.
    QTest::newRow("alternating: digits and commas count") << alternating << "1a,b" << "1A,B";
    // The first pair is lowered to U+10428. The second pair counts as one slot, not two, so it is
    // raised and stays a capital, and the a after it is lowered again.
    QTest::newRow("alternating: a surrogate pair counts once")
        << alternating << QStringLiteral("\U00010400\U00010400a") << QStringLiteral("\U00010428\U00010400a");
}

void TestChangeCase::conversion()
{
    QFETCH(CaseMode, mode);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // On success isFailed() is false and value holds the converted text. The failure fields are
    // checked only in sentenceCaseWithoutAnySentenceFails and characterFunctions.
    const TextResult converted = changeCase(before, mode);
    QVERIFY(!converted.isFailed());
    QCOMPARE(converted.value, after);
}

void TestChangeCase::lengthNeverChanges_data()
{
    QTest::addColumn<CaseMode>("mode");
    QTest::newRow("Sentence") << CaseMode::Sentence;
    QTest::newRow("lower") << CaseMode::Lower;
    QTest::newRow("UPPER") << CaseMode::Upper;
    QTest::newRow("Title") << CaseMode::Title;
    QTest::newRow("Alternating") << CaseMode::Alternating;
}

void TestChangeCase::lengthNeverChanges()
{
    QFETCH(CaseMode, mode);
    // Letters whose full case mapping takes more or fewer characters: sharp
    // s, n preceded by apostrophe, the fi ligature, capital I with dot, the
    // final sigma, a Deseret pair, and a lone surrogate.
    const QString tricky = QStringLiteral("x ß ŉ ﬁ İ ς ΐ \U00010400 ") + QChar(0xD800)
        + QStringLiteral(" ǅ. ß ŉ ﬁ İ");
    // size() counts UTF-16 units. So a mapping that turns one letter into two, such as ß into SS,
    // or any mapping that changes the unit count of a surrogate pair or of the lone surrogate,
    // fails this comparison.
    const TextResult converted = changeCase(tricky, mode);
    QVERIFY(!converted.isFailed());
    QCOMPARE(converted.value.size(), tricky.size());
}

void TestChangeCase::sentenceCaseWithoutAnySentenceFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("spaces") << "   ";
    QTest::newRow("space, CR LF, tab") << " \r\n\t";
    QTest::newRow("empty") << "";
}

// Empty or whitespace-only text has no character for sentence case to raise. The failure carries
// the past-the-end report of booIsWhitespace with number 513, the same report characterFunctions
// expects for a position beyond the text.
void TestChangeCase::sentenceCaseWithoutAnySentenceFails()
{
    QFETCH(QString, text);
    const TextResult converted = changeCase(text, CaseMode::Sentence);
    QVERIFY(converted.isFailed());
    QCOMPARE(converted.number, 513);
    QCOMPARE(converted.source, QStringLiteral("booIsWhitespace"));
    QCOMPARE(converted.message, QStringLiteral("Position greater than length of text."));
    // The other modes have nothing to fail on.
    QVERIFY(!changeCase(text, CaseMode::Alternating).isFailed());
}

// Positions are 1-based: 1 is the first character and the text length is the last, so "a\tb" at 2
// is the tab. Position 0 and length + 1 both fail, the two helpers word their range errors
// differently, and on failure value is false.
void TestChangeCase::characterFunctions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("description"); // empty when there is no error

    QTest::newRow("whitespace: tab") << "booIsWhitespace" << "a\tb" << qsizetype(2) << true << "";
    QTest::newRow("whitespace: LF") << "booIsWhitespace" << "\n" << qsizetype(1) << true << "";
    // booIsWhitespace rejects the no-break space and the form feed, though form feed is one of the
    // title-case separators.
    QTest::newRow("whitespace: no-break space")
        << "booIsWhitespace" << QStringLiteral("\u00A0") << qsizetype(1) << false << "";
    QTest::newRow("whitespace: form feed") << "booIsWhitespace" << "\f" << qsizetype(1) << false << "";
    QTest::newRow("whitespace at 0")
        << "booIsWhitespace" << "abc" << qsizetype(0) << false << "Position less than 1.";
    QTest::newRow("whitespace past the end") << "booIsWhitespace" << "abc" << qsizetype(4) << false
                                             << "Position greater than length of text.";
    // booIsPunctuation accepts "!" but not a comma.
    QTest::newRow("punctuation: !") << "booIsPunctuation" << "a!" << qsizetype(2) << true << "";
    QTest::newRow("punctuation: comma") << "booIsPunctuation" << "a," << qsizetype(2) << false << "";
    QTest::newRow("punctuation at 0")
        << "booIsPunctuation" << "abc" << qsizetype(0) << false << "Position out of range: 0/3";
    QTest::newRow("punctuation past the end")
        << "booIsPunctuation" << "abc" << qsizetype(4) << false << "Position out of range: 4/3";
}

// The function column names the helper to call and is also the source that a failure must report.
void TestChangeCase::characterFunctions()
{
    QFETCH(QString, function);
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(bool, value);
    QFETCH(QString, description);
    const Result<bool> result = function == QLatin1String("booIsWhitespace")
        ? booIsWhitespace(text, position)
        : booIsPunctuation(text, position);
    QCOMPARE(result.value, value);
    // An empty description marks a row that must succeed. Any other row must fail with number 513,
    // its own function name as source and that description.
    QCOMPARE(result.isFailed(), !description.isEmpty());
    if (result.isFailed()) {
        QCOMPARE(result.number, 513);
        QCOMPARE(result.source, function);
        QCOMPARE(result.message, description);
    }
}

// lngNextPunctuation returns the 1-based position of the first mark at or after start, or 0 when
// there is none. A start past the end also gives 0 without failing, while a start below 1 fails
// with the value 0.
void TestChangeCase::nextPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("found");
    QTest::addColumn<QString>("description");
    QTest::newRow("a?b.c! from 1") << "a?b.c!" << qsizetype(1) << qsizetype(2) << "";
    QTest::newRow("a?b.c! from 3") << "a?b.c!" << qsizetype(3) << qsizetype(4) << "";
    // The search includes start itself: from 6 it finds the "!" at 6.
    QTest::newRow("a?b.c! from 6") << "a?b.c!" << qsizetype(6) << qsizetype(6) << "";
    QTest::newRow("abc, none") << "abc" << qsizetype(1) << qsizetype(0) << "";
    // Start 5 lies past the end of the two characters, yet this is no error.
    QTest::newRow("a. from past the end") << "a." << qsizetype(5) << qsizetype(0) << "";
    QTest::newRow("abc from 0")
        << "abc" << qsizetype(0) << qsizetype(0) << "Position out of range: 0/3";
    QTest::newRow("abc from -2")
        << "abc" << qsizetype(-2) << qsizetype(0) << "Position out of range: -2/3";
}

void TestChangeCase::nextPunctuation()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, found);
    QFETCH(QString, description);
    const Result<qsizetype> result = lngNextPunctuation(text, start);
    QCOMPARE(result.value, found);
    QCOMPARE(result.isFailed(), !description.isEmpty());
    if (result.isFailed()) {
        QCOMPARE(result.source, QStringLiteral("lngNextPunctuation"));
        QCOMPARE(result.message, description);
    }
}

// The window.

FrmCase *TestChangeCase::openDialog()
{
    trigger("menuChangeCase");
    return m_window->findChild<FrmCase *>();
}

// With an empty text the action opens no dialog and shows no prompt.
void TestChangeCase::emptyDocumentOpensNoDialog()
{
    trigger("menuChangeCase");
    QVERIFY(!m_window->findChild<FrmCase *>());
    QVERIFY(m_prompts->calls.isEmpty());
}

void TestChangeCase::dialogControls()
{
    box()->setText(QStringLiteral("text"));
    FrmCase *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Change Case"));
    // While the dialog is open, the main window's central widget, menu bar and Undo action are all
    // disabled.
    QVERIFY2(!m_window->centralWidget()->isEnabled() && !m_window->menuBar()->isEnabled()
                 && !action("menuUndo")->isEnabled(),
             "the main window takes no input");
    // With WA_DeleteOnClose the dialog is deleted once it closes, which is why later tests watch
    // it through QPointer.
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    // Equal cache keys show that the dialog uses the very icon of the main window.
    QCOMPARE(dialog->windowIcon().cacheKey(), m_window->windowIcon().cacheKey());

    const QStringList captions = {"&Sentence case.", "lower&case", "&UPPERCASE", "&Title Case",
                                  "&aLtErNaTiNg CaSe"};
    // Each radio button must sit strictly lower than the one before it, in ModeButtons order.
    int previousTop = -1;
    for (int i = 0; i < 5; ++i) {
        auto *option = dialog->findChild<QRadioButton *>(ModeButtons[i]);
        QVERIFY2(option, ModeButtons[i]);
        QCOMPARE(option->text(), captions[i]);
        QVERIFY2(option->y() > previousTop, "one column, top to bottom");
        previousTop = option->y();
    }
    auto *ok = dialog->findChild<QPushButton *>("cmdOK");
    auto *cancel = dialog->findChild<QPushButton *>("cmdCancel");
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QVERIFY2(ok->y() < cancel->y(), "OK above Cancel");
    QVERIFY2(ok->x() > dialog->findChild<QRadioButton *>("optSentence")->x(), "buttons on the right");

    // Tab order: OK, Cancel, then the options from top to bottom.
    QCOMPARE(tabOrder(ok, 7), QStringList({"cmdOK", "cmdCancel", "optSentence", "optLower", "optUpper",
                                 "optTitle", "optAlternating"}));
    // reject() closes the dialog before the test ends.
    dialog->reject();
}

// The chosen mode does not carry over: after UPPERCASE was used, a new dialog starts again at
// Sentence case.
void TestChangeCase::sentenceCaseIsChosenAtEveryOpening()
{
    box()->setText(QStringLiteral("MiXeD"));
    FrmCase *first = openDialog();
    QVERIFY(first->findChild<QRadioButton *>("optSentence")->isChecked());
    QCOMPARE(first->mode(), CaseMode::Sentence);
    QTest::mouseClick(first->findChild<QRadioButton *>("optUpper"), Qt::LeftButton);
    QTest::mouseClick(first->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QCOMPARE(box()->Text(), QStringLiteral("MIXED"));
    QPointer<FrmCase> closed(first);
    // WA_DeleteOnClose deletes through deleteLater, so the object only goes once the event loop
    // runs. QTRY_VERIFY2 spins the loop until the QPointer reads null.
    QTRY_VERIFY2(closed.isNull(), "the dialog is destroyed when it closes");

    FrmCase *second = openDialog();
    QVERIFY(second->findChild<QRadioButton *>("optSentence")->isChecked());
    QVERIFY(!second->findChild<QRadioButton *>("optUpper")->isChecked());
    second->reject();
}

void TestChangeCase::eachModeThroughTheDialog_data()
{
    QTest::addColumn<CaseMode>("mode");
    QTest::addColumn<QString>("after");
    QTest::newRow("Sentence case") << CaseMode::Sentence << "Hello world. Ok";
    QTest::newRow("lowercase") << CaseMode::Lower << "hello world. ok";
    QTest::newRow("UPPERCASE") << CaseMode::Upper << "HELLO WORLD. OK";
    QTest::newRow("Title Case") << CaseMode::Title << "Hello World. Ok";
    QTest::newRow("aLtErNaTiNg CaSe") << CaseMode::Alternating << "hElLo WoRlD. oK";
}

// From "hELLO wORLD. ok" each mode must give the row's text in the box. The dialog hides
// afterwards and no prompt appears.
void TestChangeCase::eachModeThroughTheDialog()
{
    QFETCH(CaseMode, mode);
    QFETCH(QString, after);
    box()->setText(QStringLiteral("hELLO wORLD. ok"));
    FrmCase *dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QRadioButton *>(buttonOf(mode)), Qt::LeftButton);
    QCOMPARE(dialog->mode(), mode);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QCOMPARE(box()->Text(), after);
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_prompts->calls.isEmpty());
}

void TestChangeCase::noSelectionConvertsTheWholeTextAndSelectsIt()
{
    box()->setText(QStringLiteral("ONE. TWO"));
    // select(3, 0) puts the caret at 3 with nothing selected. Opening the dialog already selects
    // all 8 characters.
    select(3, 0);
    FrmCase *dialog = openDialog();
    QCOMPARE(box()->SelLength(), 8);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QCOMPARE(box()->Text(), QStringLiteral("One. Two"));
    QCOMPARE(box()->SelStart(), 0);
    QCOMPARE(box()->SelLength(), 8);
    // backupString holds the whole text as it stood before OK.
    QCOMPARE(state().backupString, QStringLiteral("ONE. TWO"));
}

void TestChangeCase::selectionIsConvertedAndStaysSelected()
{
    box()->setText(QStringLiteral("keep THIS part"));
    // Selects "THIS", characters 5 to 8 counted from 0.
    select(5, 4);
    FrmCase *dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QRadioButton *>("optLower"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QCOMPARE(box()->Text(), QStringLiteral("keep this part"));
    QCOMPARE(box()->SelStart(), 5);
    QCOMPARE(box()->SelLength(), 4);
    QVERIFY2(m_prompts->calls.isEmpty(), "no scope prompt: Change Case works on the selection");
    // The backup is the whole text, not only the selected part.
    QCOMPARE(state().backupString, QStringLiteral("keep THIS part"));
}

void TestChangeCase::closingWithoutOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window frame") << "close";
}

// Every way of leaving must keep the text and leave backupString untouched. That is why
// backupString is set to "earlier" before the dialog opens.
void TestChangeCase::closingWithoutOk()
{
    QFETCH(QString, how);
    box()->setText(QStringLiteral("ABC def"));
    select(2, 0);
    state().backupString = QStringLiteral("earlier");
    QPointer<FrmCase> dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QRadioButton *>("optUpper"), Qt::LeftButton);
    if (how == QLatin1String("Cancel"))
        QTest::mouseClick(dialog->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(dialog->findChild<QRadioButton *>("optUpper"), Qt::Key_Escape);
    else
        dialog->close();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(box()->Text(), QStringLiteral("ABC def"));
    QCOMPARE(state().backupString, QStringLiteral("earlier"));
    // With no selection, opening the dialog selected the whole text, and that selection, start 0
    // and length 7, remains after closing.
    QCOMPARE(box()->SelStart(), 0);
    QCOMPARE(box()->SelLength(), 7);
}

void TestChangeCase::enterRunsOkWhereverTheFocusIs()
{
    box()->setText(QStringLiteral("abc"));
    FrmCase *dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QRadioButton *>("optUpper"), Qt::LeftButton);
    auto *cancel = dialog->findChild<QPushButton *>("cmdCancel");
    cancel->setFocus();
    // Pressing Return while Cancel has focus still runs OK with the chosen mode.
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(box()->Text(), QStringLiteral("ABC"));
    QVERIFY(!dialog->isVisible());
}

void TestChangeCase::enterRightAfterAnAccessKeyUsesItsMode()
{
    box()->setText(QStringLiteral("quick typist"));
    FrmCase *dialog = openDialog();
    // The dialog must be exposed before Alt+U can reach its access key.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Alt+U picks "&UPPERCASE" through its access key, and the Return right after it must apply
    // that mode rather than Sentence case.
    QTest::keyClick(dialog, Qt::Key_U, Qt::AltModifier);
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(box()->Text(), QStringLiteral("QUICK TYPIST"));
}

void TestChangeCase::whitespaceOnlySelectionReportsTheError()
{
    const QString text = QStringLiteral("one  \r\n\t two");
    box()->setText(text);
    // Characters 3 to 8 are two spaces, CR, LF, tab and a space. That leaves nothing for sentence
    // case to raise, so the default mode fails.
    select(3, 6);
    QPointer<FrmCase> dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);

    // The failure shows exactly one message prompt, titled "Pruner", holding the same four lines
    // that operationErrorReport builds in tst_commandframe.
    QCOMPARE(m_prompts->calls.size(), 1);
    const ScriptedPrompts::Call &report = m_prompts->calls.first();
    QCOMPARE(report.kind, QStringLiteral("message"));
    QCOMPARE(report.title, QStringLiteral("Pruner"));
    QCOMPARE(report.text, QStringLiteral("Sorry, an error has occurred while performing the "
                                         "operation:\r\nSource: booIsWhitespace\r\nDescription: "
                                         "Position greater than length of text.\r\nTry changing "
                                         "the text and try again."));
    QCOMPARE(report.icon, Prompts::Icon::None);
    QVERIFY2(!report.busy, "the busy pointer is off before the report");
    QTRY_VERIFY2(dialog.isNull(), "the dialog closes after the report");
    QCOMPARE(box()->Text(), text);
    // Although nothing changed, backupString still ends up as the current text, and the selection
    // 3, 6 is kept.
    QCOMPARE(state().backupString, text);
    QCOMPARE(box()->SelStart(), 3);
    QCOMPARE(box()->SelLength(), 6);
}

void TestChangeCase::undoBringsTheOriginalBack()
{
    box()->setText(QStringLiteral("Some Text"));
    FrmCase *dialog = openDialog();
    QTest::mouseClick(dialog->findChild<QRadioButton *>("optUpper"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QCOMPARE(box()->Text(), QStringLiteral("SOME TEXT"));
    // menuUndo restores the text as it was before OK.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), QStringLiteral("Some Text"));
}

// QTEST_MAIN creates the application object that the widget tests need and runs each private slot.
// The included moc file supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestChangeCase)
#include "tst_changecase.moc"
