/*
 * Tests the replace command at two levels: the replaceText function and the option checks on
 * ReplaceOptions, then the FrmReplace dialog as the main window drives it. The data rows build
 * ReplaceOptions with the helpers below, pass them to replaceText and compare the returned text.
 * The window tests open the dialog through the "menuReplace" action, type into its line edits and
 * click its buttons, then read the text box, the saved backupString and the prompts that the
 * fixture records. Scripted answers go into m_prompts before the click that raises the prompt.
 */
#include "frmpruner.h"
#include "frmreplace.h"
#include "replace.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

using Kind = ReplaceOptions::Kind;

// Sets every field, keeping both strings even when a kind is not String, so that rows can show
// such text is ignored.
ReplaceOptions replacing(Kind search, const QString &searchString, Kind replacement,
                         const QString &replacementString)
{
    ReplaceOptions options;
    options.search = search;
    options.searchString = searchString;
    options.replacement = replacement;
    options.replacementString = replacementString;
    return options;
}

// Shorthand for the common case, where both sides are plain strings.
ReplaceOptions strings(const QString &search, const QString &replacement)
{
    return replacing(Kind::String, search, Kind::String, replacement);
}

} // namespace

// Gets the main window, its text box, the shared state and the scripted prompts from
// WindowFixture; each private slot is one QtTest case, fed rows by its _data slot.
class TestReplace : public WindowFixture
{
    Q_OBJECT
private slots:
    void replacement_data();
    void replacement();
    void runawayIsRefused();
    void hiddenTextTrigger_data();
    void hiddenTextTrigger();
    void hiddenTextIsSeveralPagesOfLines();

    void emptyDocumentOpensNoDialog();
    void dialogControls();
    void optionGroupsAreSeparate();
    void menuShortcutAndButtonOpenOneDialog();
    void secondOpeningKeepsTheSettings();
    void catBecomesDog();
    void closingWithoutOk_data();
    void closingWithoutOk();
    void enterRunsOkWhereverTheFocusIs();
    void emptySearchStringClosesWithoutChange();
    void scopePrompt_data();
    void scopePrompt();
    void dialogCannotStartTwiceWhileTheScopeIsAsked();
    void asciiButtons_data();
    void asciiButtons();
    void carriageReturnByCodeMatchesInsideLineBreaks();
    void hiddenTextAndItsUndo();
    void hiddenTextNeedsTheWholeWords();
    void runawayKeepsTheDocumentAndTheDialog();

private:
    // Returns the dialog that triggering "menuReplace" leaves open, found through the fixture's
    // openedBy.
    FrmReplace *openDialog() { return openedBy<FrmReplace>("menuReplace"); }
    static void type(FrmReplace *dialog, const char *name, const QString &text)
    {
        // keyClicks sends real key events, so the text goes into the named line edit as typed
        // input at its cursor.
        QTest::keyClicks(control<QLineEdit>(dialog, name), text);
    }
};

void TestReplace::replacement_data()
{
    QTest::addColumn<ReplaceOptions>("options");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Matching is case-sensitive, so "Cat" survives.
    QTest::newRow("cat by dog, Cat untouched") << strings("cat", "dog") << "cat Cat cat" << "dog Cat dog";
    // With LineBreak as the search kind the typed "x" is not searched: each "\r\n" is one match,
    // so "a\r\nb\r\nc" becomes "a b c".
    QTest::newRow("line breaks by a space")
        << replacing(Kind::LineBreak, "x", Kind::String, " ") << "a\r\nb\r\nc" << "a b c";
    QTest::newRow("empty replacement deletes") << strings("ab", "") << "xabyab" << "xy";
    // Replacing repeats while matches remain: "aaaa" gives "aa" after the first pass (two
    // matches), then "a".
    QTest::newRow("aa by a in aaaa, restarting") << strings("aa", "a") << "aaaa" << "a";
    // The result still holds "a", yet each original "a" is replaced only once; unlike the row
    // above, there is no further round.
    QTest::newRow("a by ab in aXa, each once") << strings("a", "ab") << "aXa" << "abXab";
    QTest::newRow("a by ab leaves #ERROR# in the text alone")
        << strings("a", "ab") << "#ERROR# a" << "#ERROR# ab";
    // Every "R" is doubled once, including those inside "#ERROR#", so the marker text gets no
    // special treatment here.
    QTest::newRow("R by RR ends") << strings("R", "RR") << "R#ERROR#R" << "RR#ERRRRORR#RR";
    // With line breaks replaced by line breaks, "\r\n", the lone "\r" and the lone "\n" all come
    // back as they were.
    QTest::newRow("line breaks by line breaks")
        << replacing(Kind::LineBreak, "", Kind::LineBreak, "") << "a\r\nb\rc\n" << "a\r\nb\rc\n";
    QTest::newRow("tabs by a tab") << replacing(Kind::Tab, "", Kind::Tab, "") << "a\tb" << "a\tb";
    // Tab is the search kind, so the typed "t" is never searched; each tab becomes four spaces.
    QTest::newRow("tabs by four spaces")
        << replacing(Kind::Tab, "t", Kind::String, "    ") << "\ta\tb" << "    a    b";
    // A LineBreak replacement writes "\r\n" and ignores the typed replacement text.
    QTest::newRow("a string by line breaks, typed text ignored")
        << replacing(Kind::String, "|", Kind::LineBreak, "ignored") << "a|b" << "a\r\nb";
    QTest::newRow("a string by a tab") << replacing(Kind::String, ", ", Kind::Tab, "") << "a, b" << "a\tb";
    // An empty search string is neither refused nor applied: the text comes back unchanged.
    QTest::newRow("empty search string changes nothing") << strings("", "x") << "abc" << "abc";
}

// Every row must be accepted, not refused, and must produce exactly the after text.
void TestReplace::replacement()
{
    QFETCH(ReplaceOptions, options);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const TextResult outcome = replaceText(before, options);
    QVERIFY(!outcome.isRefused());
    QCOMPARE(outcome.value, after);
}

void TestReplace::runawayIsRefused()
{
    // Each "ab" turned into "bbaa" forms a new "ab" with the "a" before it.
    const TextResult outcome = replaceText(QStringLiteral("aab"), strings("ab", "bbaa"));
    // The bound in the expected message is formatted with the system locale, so replaceText must
    // use the same digit grouping for the strings to match.
    QVERIFY(outcome.isRefused());
    // The bound: one scan's length (5), the text again (3) and a megabyte.
    QCOMPARE(outcome.message,
             QStringLiteral("This replacement keeps forming new occurrences of the text it "
                            "replaces: the text grew past %1 characters, so it was stopped. "
                            "Nothing has been changed.")
                 .arg(QLocale::system().toString(5 + 3 + (1 << 20))));
}

// Only the exact pair triggers, in either letter case; an extra space, a missing letter, swapped
// words or a non-String kind on either side does not.
void TestReplace::hiddenTextTrigger_data()
{
    QTest::addColumn<ReplaceOptions>("options");
    QTest::addColumn<bool>("triggers");
    QTest::newRow("nrnmrducvi, kkdz") << strings("nrnmrducvi", "kkdz") << true;
    QTest::newRow("Nrnmrducvi, KKDZ") << strings("Nrnmrducvi", "KKDZ") << true;
    QTest::newRow("trailing space") << strings("nrnmrducvi ", "kkdz") << false;
    QTest::newRow("part of the word") << strings("nrnmrducv", "kkdz") << false;
    QTest::newRow("words swapped") << strings("kkdz", "nrnmrducvi") << false;
    QTest::newRow("replacement is a tab, its text ignored")
        << replacing(Kind::String, "nrnmrducvi", Kind::Tab, "kkdz") << false;
    QTest::newRow("search is line breaks, its text ignored")
        << replacing(Kind::LineBreak, "nrnmrducvi", Kind::String, "kkdz") << false;
}

void TestReplace::hiddenTextTrigger()
{
    QFETCH(ReplaceOptions, options);
    QFETCH(bool, triggers);
    // triggersHiddenText looks only at the options, never at the document, so it can be checked
    // without a window.
    QCOMPARE(options.triggersHiddenText(), triggers);
}

void TestReplace::hiddenTextIsSeveralPagesOfLines()
{
    // Every "\n" and every "\r" in the hidden text must belong to a "\r\n" pair, and there must be
    // more than 150 such breaks.
    const QString text = FrmReplace::hiddenText();
    QVERIFY(text.count(QStringLiteral("\r\n")) > 150);
    QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    QCOMPARE(text.count(QLatin1Char('\r')), text.count(QStringLiteral("\r\n")));
    // The hidden text must not hold the triggering search string in any case, so the text the
    // trigger puts in place has no match of that string.
    QVERIFY(!text.contains(QStringLiteral("nrnmrducvi"), Qt::CaseInsensitive));
}

// The window.

void TestReplace::emptyDocumentOpensNoDialog()
{
    // With an empty document the menu action opens no dialog at all.
    trigger("menuReplace");
    QVERIFY(!m_window->findChild<FrmReplace *>());
}

void TestReplace::dialogControls()
{
    box()->setText(QStringLiteral("text"));
    FrmReplace *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Replace..."));
    // The dialog is modeless, so the main window stays enabled while it is open.
    QVERIFY2(!dialog->isModal() && m_window->isEnabled(), "modeless: the main window stays usable");
    // WA_DeleteOnClose makes Qt delete the dialog after it closes, so later tests follow it
    // through a QPointer rather than a raw pointer.
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    // The same icon cache key shows that the dialog reuses the main window's icon.
    QCOMPARE(dialog->windowIcon().cacheKey(), m_window->windowIcon().cacheKey());
    QCOMPARE(dialog->parentWidget(), m_window);

    // "&" marks each caption's mnemonic letter; both String options have empty captions, because
    // their line edits stand beside them.
    const std::pair<const char *, QString> captions[] = {
        {"cmdReplace", "&ASCII..."}, {"cmdWith", "A&SCII..."},   {"cmdOK", "&OK"},
        {"cmdCancel", "Cancel"},     {"optRLine", "&Line breaks"}, {"optRTab", "&Tabs"},
        {"optWString", ""},          {"optWLine", "Line &break"}, {"optWTab", "T&ab"},
        {"optRString", ""},
    };
    for (const auto &[name, caption] : captions)
        QCOMPARE(control<QAbstractButton>(dialog, name)->text(), caption);
    QVERIFY(control<QRadioButton>(dialog, "optRString")->isChecked());
    QVERIFY(control<QRadioButton>(dialog, "optWString")->isChecked());
    QCOMPARE(control<QLabel>(dialog, "lblReplace")->text(), QStringLiteral("Replace:"));
    QCOMPARE(control<QLabel>(dialog, "lblWith")->text(), QStringLiteral("With:"));
    auto *heading = control<QLabel>(dialog, "lblMain");
    QCOMPARE(heading->text(), QStringLiteral("Replace..."));
    QVERIFY(heading->font().bold());

    // The replacement row's controls live in a frameless QFrame, so they form a separate radio
    // group from the search options.
    auto *frame = control<QFrame>(dialog, "Frame1");
    QCOMPARE(frame->frameShape(), QFrame::NoFrame);
    for (const char *name : {"txtWith", "cmdWith", "optWString", "optWLine", "optWTab"})
        QCOMPARE(control<QWidget>(dialog, name)->parentWidget(), frame);
    auto *search = control<QLineEdit>(dialog, "txtReplace");
    auto *with = control<QLineEdit>(dialog, "txtWith");
    QCOMPARE(search->text(), QString());
    QCOMPARE(with->text(), QString());
    // Both edits use a fixed-pitch font.
    QVERIFY(isFixedPitch(search->font()));
    QVERIFY(isFixedPitch(with->font()));
    // Focus starts in the search box.
    QCOMPARE(dialog->focusWidget(), search);

    auto *hidden = control<QPlainTextEdit>(dialog, "txtEasterEgg");
    QVERIFY(!hidden->isVisible());
    QVERIFY(hidden->isReadOnly());
    // QPlainTextEdit returns "\n" line ends, so the CRLF breaks of the hidden text are turned into
    // "\n" before the comparison.
    QCOMPARE(hidden->toPlainText(), QString(FrmReplace::hiddenText()).replace("\r\n", "\n"));

    // Layout: the search row above the replacement row, OK above Cancel on the right.
    QVERIFY(search->mapTo(dialog, QPoint()).y() < with->mapTo(dialog, QPoint()).y());
    auto *ok = control<QPushButton>(dialog, "cmdOK");
    QVERIFY(ok->y() < control<QPushButton>(dialog, "cmdCancel")->y());
    QVERIFY(ok->x() > control<QPushButton>(dialog, "cmdReplace")->x());

    // Twelve focus steps from the search box: the text boxes and their ASCII buttons, then OK and
    // Cancel, then the radio buttons, with optRString last.
    QCOMPARE(tabOrder(search, 12), QStringList({"txtReplace", "cmdReplace", "txtWith", "cmdWith", "cmdOK",
                                 "cmdCancel", "optRLine", "optRTab", "optWString", "optWLine",
                                 "optWTab", "optRString"}));
    dialog->close();
}

void TestReplace::optionGroupsAreSeparate()
{
    box()->setText(QStringLiteral("text"));
    FrmReplace *dialog = openDialog();
    // Checking a search option unchecks only the other search options; the replacement group keeps
    // optWString.
    click(dialog, "optRTab");
    QVERIFY(!control<QRadioButton>(dialog, "optRString")->isChecked());
    QVERIFY(control<QRadioButton>(dialog, "optWString")->isChecked());
    click(dialog, "optWLine");
    QVERIFY(control<QRadioButton>(dialog, "optRTab")->isChecked());
    QVERIFY(!control<QRadioButton>(dialog, "optWString")->isChecked());
    // options() reads each kind from the checked radio button of its group.
    const ReplaceOptions options = dialog->options();
    QCOMPARE(options.search, Kind::Tab);
    QCOMPARE(options.replacement, Kind::LineBreak);
    dialog->close();
}

void TestReplace::menuShortcutAndButtonOpenOneDialog()
{
    box()->setText(QStringLiteral("text"));
    // Ctrl+H is the menu shortcut; the toolbar button and the menu action both lead to the one
    // dialog.
    QCOMPARE(action("menuReplace")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+H")));
    QTest::mouseClick(m_window->findChild<QToolButton *>("cmdReplace"), Qt::LeftButton);
    FrmReplace *dialog = m_window->findChild<FrmReplace *>();
    QVERIFY(dialog && dialog->isVisible());
    trigger("menuReplace");
    // Triggering the action while the dialog is open creates no second dialog.
    QCOMPARE(m_window->findChildren<FrmReplace *>().size(), 1);
    dialog->close();
}

void TestReplace::secondOpeningKeepsTheSettings()
{
    box()->setText(QStringLiteral("text"));
    FrmReplace *dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("old"));
    click(dialog, "optWTab");
    // The main window is activated before the action fires again, as a user would bring it forward
    // first.
    m_window->activateWindow();
    // Reopening returns the same object with its typed text and its checked option still in place.
    QCOMPARE(openDialog(), dialog);
    QCOMPARE(m_window->findChildren<FrmReplace *>().size(), 1);
    QCOMPARE(control<QLineEdit>(dialog, "txtReplace")->text(), QStringLiteral("old"));
    QVERIFY(control<QRadioButton>(dialog, "optWTab")->isChecked());
    dialog->close();
}

void TestReplace::catBecomesDog()
{
    box()->setText(QStringLiteral("cat, Cat, cat"));
    QPointer<FrmReplace> dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("cat"));
    type(dialog, "txtWith", QStringLiteral("dog"));
    click(dialog, "cmdOK");
    // OK replaces the text case-sensitively and saves the previous text in backupString, which
    // undo uses.
    QCOMPARE(box()->Text(), QStringLiteral("dog, Cat, dog"));
    QCOMPARE(state().backupString, QStringLiteral("cat, Cat, cat"));
    // No prompt appears, because nothing is selected and so there is no scope to ask about.
    QVERIFY(m_prompts->calls.isEmpty());
    // QTRY waits, because the deletion that WA_DeleteOnClose requests is deferred to the event
    // loop.
    QTRY_VERIFY2(dialog.isNull(), "the dialog is destroyed when it closes");
}

void TestReplace::closingWithoutOk_data()
{
    // Three ways to close without OK: the Cancel button, Escape in a line edit, and close() as
    // from the window frame.
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window frame") << "close";
}

void TestReplace::closingWithoutOk()
{
    QFETCH(QString, how);
    box()->setText(QStringLiteral("cat"));
    state().backupString = QStringLiteral("earlier");
    QPointer<FrmReplace> dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("cat"));
    if (how == QLatin1String("Cancel"))
        click(dialog, "cmdCancel");
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(control<QLineEdit>(dialog, "txtReplace"), Qt::Key_Escape);
    else
        dialog->close();
    // Each way destroys the dialog and leaves both the text and the earlier backupString
    // untouched.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(box()->Text(), QStringLiteral("cat"));
    QCOMPARE(state().backupString, QStringLiteral("earlier"));
}

void TestReplace::enterRunsOkWhereverTheFocusIs()
{
    box()->setText(QStringLiteral("a\tb"));
    FrmReplace *dialog = openDialog();
    click(dialog, "optRTab");
    type(dialog, "txtWith", QStringLiteral("_"));
    auto *ascii = control<QPushButton>(dialog, "cmdWith");
    ascii->setFocus();
    // Return on the focused ASCII button runs OK as the default button, so the tab becomes "_" and
    // no ASCII input prompt is recorded.
    QTest::keyClick(ascii, Qt::Key_Return);
    QCOMPARE(box()->Text(), QStringLiteral("a_b"));
    QVERIFY2(m_prompts->calls.isEmpty(), "Enter on the ASCII button runs OK, not the button");
    // After a replacement the dialog is hidden; the pointer is not used after this check.
    QVERIFY(!dialog->isVisible());
}

void TestReplace::emptySearchStringClosesWithoutChange()
{
    box()->setText(QStringLiteral("abc"));
    state().backupString = QStringLiteral("earlier");
    FrmReplace *dialog = openDialog();
    type(dialog, "txtWith", QStringLiteral("x"));
    // With an empty search box OK only closes the dialog: the text stays as it was and
    // backupString keeps "earlier".
    click(dialog, "cmdOK");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(box()->Text(), QStringLiteral("abc"));
    QCOMPARE(state().backupString, QStringLiteral("earlier"));
}

void TestReplace::scopePrompt_data()
{
    // The answer is the button chosen in the scope prompt; after is the expected document.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    // "a-b-c-d" with "-b-" selected; an occurrence across the selection's
    // edge is not found.
    QTest::newRow("Selected Text") << "Selected Text" << "a+b+c-d";
    // The whole document gets all three dashes; the selection covers indexes 1 to 3 and so holds
    // only two of them.
    QTest::newRow("Entire Document") << "Entire Document" << "a+b+c+d";
}

void TestReplace::scopePrompt()
{
    QFETCH(QString, answer);
    QFETCH(QString, after);
    const QString text = QStringLiteral("a-b-c-d");
    box()->setText(text);
    box()->setSelStart(1);
    box()->setSelLength(3);
    FrmReplace *dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("-"));
    type(dialog, "txtWith", QStringLiteral("+"));
    m_prompts->answers << answer;
    click(dialog, "cmdOK");
    // The scope prompt appears exactly once, because the document has a selection.
    QCOMPARE(m_prompts->texts("scope").size(), 1);
    QVERIFY2(m_prompts->calls.first().busy, "the busy pointer is on from the start of OK");
    QCOMPARE(box()->Text(), after);
    // Either answer saves the whole original text as the backup, and undo brings it back.
    QCOMPARE(state().backupString, text);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), text);
}

void TestReplace::dialogCannotStartTwiceWhileTheScopeIsAsked()
{
    box()->setText(QStringLiteral("x y x"));
    box()->setSelStart(0);
    box()->setSelLength(2);
    FrmReplace *dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("x"));
    type(dialog, "txtWith", QStringLiteral("z"));
    bool enabledWhileAsked = true;
    // Runs while the scope prompt is open; it records whether the dialog is enabled, then tries to
    // start OK again with both Return and a mouse click.
    m_prompts->whileScopeIsOpen = [&] {
        enabledWhileAsked = dialog->isEnabled();
        QTest::keyClick(control<QLineEdit>(dialog, "txtReplace"), Qt::Key_Return);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    };
    m_prompts->answers << QStringLiteral("Selected Text");
    click(dialog, "cmdOK");
    // The dialog is disabled while the scope is asked, so neither attempt runs a second
    // replacement or a second prompt.
    QVERIFY(!enabledWhileAsked);
    QCOMPARE(m_prompts->texts("scope").size(), 1);
    // With "x " selected only the first "x" becomes "z".
    QCOMPARE(box()->Text(), QStringLiteral("z y x"));
}

void TestReplace::asciiButtons_data()
{
    // The answer is what the ASCII input prompt returns, and "" stands for pressing Cancel there;
    // appended is what must be added to the pressed button's own box.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("appended"); // to the button's own box
    QTest::addColumn<QString>("message");  // empty for none

    QTest::newRow("search, 9 is a tab") << "cmdReplace" << "9" << "\t" << "";
    QTest::newRow("search, 13 is a CR") << "cmdReplace" << "13" << "\r" << "";
    // 65.5 is accepted and gives "B", yet 254.4 is refused on the next row; the two boxes word
    // their range messages differently.
    QTest::newRow("search, 65.5 is B") << "cmdReplace" << "65.5" << "B" << "";
    QTest::newRow("search, 254.4")
        << "cmdReplace" << "254.4" << ""
        << "Decimal ASCII values are from 0 to 254. Try again.";
    QTest::newRow("search, -1")
        << "cmdReplace" << "-1" << "" << "Decimal ASCII values are from 0 to 254. Try again.";
    // Text that is not a number, like Cancel, gives no message and appends nothing.
    QTest::newRow("search, abc") << "cmdReplace" << "abc" << "" << "";
    QTest::newRow("search, Cancel") << "cmdReplace" << "" << "" << "";
    // 128 gives U+20AC rather than U+0080.
    QTest::newRow("replacement, 128 is the euro sign") << "cmdWith" << "128" << QStringLiteral("\u20AC") << "";
    // Spaces around the number are accepted, and 0 appends a NUL character.
    QTest::newRow("replacement, 0 is NUL") << "cmdWith" << " 0 " << QString(QChar(0)) << "";
    QTest::newRow("replacement, 255") << "cmdWith" << "255" << "" << "ASCII values are from 0 to 254.";
    // "1e3" is read as 1000 and refused as out of range, while "12abc" on the next row is ignored
    // without any message.
    QTest::newRow("replacement, 1e3") << "cmdWith" << "1e3" << "" << "ASCII values are from 0 to 254.";
    QTest::newRow("replacement, 12abc") << "cmdWith" << "12abc" << "" << "";
}

void TestReplace::asciiButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, appended);
    QFETCH(QString, message);
    box()->setText(QStringLiteral("text"));
    FrmReplace *dialog = openDialog();
    // Non-default options and text are set first, so the test can show that an ASCII button
    // touches only its own box.
    click(dialog, "optRTab");
    click(dialog, "optWLine");
    type(dialog, "txtReplace", QStringLiteral("s"));
    type(dialog, "txtWith", QStringLiteral("w"));
    m_prompts->answers << answer;

    click(dialog, qPrintable(button));

    const ScriptedPrompts::Call &input = m_prompts->calls.first();
    QCOMPARE(input.kind, QStringLiteral("input"));
    QCOMPARE(input.title, QStringLiteral("ASCII value..."));
    QCOMPARE(input.text, QStringLiteral("ASCII value:"));
    // The input prompt always offers "9" as its default answer.
    QCOMPARE(input.defaultAnswer, QStringLiteral("9"));
    QCOMPARE(m_prompts->texts("message"), message.isEmpty() ? QStringList() : QStringList {message});
    if (!message.isEmpty()) {
        // A range message is titled "Pruner" and has no icon.
        QCOMPARE(m_prompts->calls.last().title, QStringLiteral("Pruner"));
        QCOMPARE(m_prompts->calls.last().icon, Prompts::Icon::None);
    }
    const bool search = button == QLatin1String("cmdReplace");
    QCOMPARE(control<QLineEdit>(dialog, "txtReplace")->text(),
             QStringLiteral("s") + (search ? appended : QString()));
    QCOMPARE(control<QLineEdit>(dialog, "txtWith")->text(),
             QStringLiteral("w") + (search ? QString() : appended));
    QVERIFY2(control<QRadioButton>(dialog, "optRTab")->isChecked()
                 && control<QRadioButton>(dialog, "optWLine")->isChecked(),
             "the option buttons are not touched");
    // An ASCII button never changes the document and never closes the dialog.
    QCOMPARE(box()->Text(), QStringLiteral("text"));
    QVERIFY(dialog->isVisible());
    dialog->close();
}

void TestReplace::carriageReturnByCodeMatchesInsideLineBreaks()
{
    box()->setText(QStringLiteral("a\r\nb"));
    FrmReplace *dialog = openDialog();
    m_prompts->answers << QStringLiteral("13");
    click(dialog, "cmdReplace");
    // Code 13 puts a lone "\r" into the search box.
    QCOMPARE(control<QLineEdit>(dialog, "txtReplace")->text(), QStringLiteral("\r"));
    click(dialog, "cmdOK");
    // A string search for "\r" matches the CR inside "\r\n" and deletes it, which leaves "a\nb".
    QCOMPARE(box()->Text(), QStringLiteral("a\nb"));
}

void TestReplace::hiddenTextAndItsUndo()
{
    const QString mine = QStringLiteral("My own careful notes.\r\nDo not lose them.");
    box()->setText(mine);
    box()->setSelStart(3);
    box()->setSelLength(4);
    FrmReplace *dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("Nrnmrducvi"));
    type(dialog, "txtWith", QStringLiteral("KKDZ"));
    click(dialog, "cmdOK");

    // Even with a selection there is no scope prompt before the hidden text replaces the document.
    QVERIFY2(m_prompts->calls.isEmpty(), "no scope prompt: the placed text has no selection");
    const QString hidden = FrmReplace::hiddenText();
    QVERIFY(!hidden.isEmpty());
    QCOMPARE(box()->Text(), hidden);
    QVERIFY(!dialog->isVisible());
    // The user's own text is saved as the backup.
    QCOMPARE(state().backupString, mine);
    // Undo swaps the text and the backup: the first undo restores the notes, and the second brings
    // the hidden text back.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), mine);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), hidden);
}

void TestReplace::hiddenTextNeedsTheWholeWords()
{
    // With a trailing space the pair does not trigger the hidden text, so an ordinary replacement
    // turns the whole document into "kkdz".
    box()->setText(QStringLiteral("nrnmrducvi "));
    FrmReplace *dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("nrnmrducvi "));
    type(dialog, "txtWith", QStringLiteral("kkdz"));
    click(dialog, "cmdOK");
    QCOMPARE(box()->Text(), QStringLiteral("kkdz"));
}

void TestReplace::runawayKeepsTheDocumentAndTheDialog()
{
    box()->setText(QStringLiteral("aab aab"));
    state().backupString = QStringLiteral("earlier");
    // The refusal message is computed directly, so the dialog's message can be compared with it
    // word for word.
    const QString refusal = replaceText(box()->Text(), strings("ab", "bbaa")).message;
    QVERIFY(refusal.startsWith(QStringLiteral("This replacement keeps forming new occurrences")));
    FrmReplace *dialog = openDialog();
    type(dialog, "txtReplace", QStringLiteral("ab"));
    type(dialog, "txtWith", QStringLiteral("bbaa"));
    click(dialog, "cmdOK");

    // The runaway is reported in one message prompt, shown without the busy pointer.
    QCOMPARE(m_prompts->calls.size(), 1);
    const ScriptedPrompts::Call &message = m_prompts->calls.first();
    QCOMPARE(message.kind, QStringLiteral("message"));
    QCOMPARE(message.title, QStringLiteral("Pruner"));
    QCOMPARE(message.text, refusal);
    QVERIFY(!message.busy);
    // A refused replacement changes neither the document nor backupString.
    QCOMPARE(box()->Text(), QStringLiteral("aab aab"));
    QCOMPARE(state().backupString, QStringLiteral("earlier"));
    // The dialog stays open and enabled with its typed text kept, so the user can edit the
    // replacement and try again.
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isEnabled());
    QCOMPARE(control<QLineEdit>(dialog, "txtWith")->text(), QStringLiteral("bbaa"));
    dialog->close();
}

QTEST_MAIN(TestReplace)
#include "tst_replace.moc"
