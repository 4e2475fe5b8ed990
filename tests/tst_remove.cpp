/*
 * Tests the Remove command in two layers: the removeCharacters function on its own, driven by data
 * rows of options, input and expected output, and the FrmRemove dialog, driven through the main
 * window that WindowFixture provides. The window tests fill the text box, open the dialog from its
 * menu action, change its controls and press OK or close it. They then check the text, the undo
 * copy kept in state().backupString, and the prompts that the scripted m_prompts recorded. The
 * scope question and the error message are answered and logged by that scripted object, so no real
 * message box appears.
 */
#include "frmpruner.h"
#include "frmremove.h"
#include "remove.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

// Starts from default RemoveOptions with string removal switched off, so a row turns on just what
// its lambda sets; the "nothing chosen" row shows such options leave "a\t> b" untouched, while
// plain defaults strip ">".
RemoveOptions only(std::function<void(RemoveOptions &)> choose)
{
    RemoveOptions options;
    options.removeString = false;
    choose(options);
    return options;
}

} // namespace

// Uses the fixture's helpers (box, state, trigger, click, control, m_prompts) to drive one main
// window per test.
class TestRemove : public WindowFixture
{
    Q_OBJECT
private slots:
    void removal_data();
    void removal();
    void rejectedCode_data();
    void rejectedCode();

    void emptyDocumentOpensNoDialog();
    void dialogControls();
    void menuShortcutAndButtonOpenOneDialog();
    void secondOpeningKeepsTheSettings();
    void defaultsRemoveEveryQuoteMark();
    void noOptionStillStoresTheUndoCopy();
    void closingWithoutOk_data();
    void closingWithoutOk();
    void enterRunsOkWhereverTheFocusIs();
    void emptyStringClosesWithoutChange();
    void scopePrompt_data();
    void scopePrompt();
    void dialogCannotStartTwiceWhileTheScopeIsAsked();
    void rejectedCodeKeepsTheDialogOpen_data();
    void rejectedCodeKeepsTheDialogOpen();
    void dialogClosesWithTheMainWindow();

private:
    // Returns the FrmRemove that the menuRemove action opens, as located by the fixture's
    // openedBy.
    FrmRemove *openDialog() { return openedBy<FrmRemove>("menuRemove"); }
};

// The rows fix the order of the steps: the string first, then tabs, then line breaks, then extra
// spaces, and the ASCII code last.
void TestRemove::removal_data()
{
    QTest::addColumn<RemoveOptions>("options");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("defaults: > > quoted") << RemoveOptions() << "> > quoted" << "  quoted";
    QTest::newRow("nothing chosen") << only([](RemoveOptions &) {}) << "a\t> b" << "a\t> b";
    // Removal repeats until no match is left: taking "ab" out of "aabb" joins the outer "a" and
    // "b" into a new "ab", which also goes, leaving "".
    QTest::newRow("string ab from aabb, joined parts too")
        << only([](RemoveOptions &o) { o.removeString = true; o.string = "ab"; }) << "aabb" << "";
    QTest::newRow("string matched with case")
        << only([](RemoveOptions &o) { o.removeString = true; o.string = "a"; }) << "Aa" << "A";
    QTest::newRow("string that does not occur")
        << only([](RemoveOptions &o) { o.removeString = true; o.string = "zz"; }) << "abc" << "abc";
    QTest::newRow("tabs") << only([](RemoveOptions &o) { o.tabs = true; }) << "a\tb\t" << "ab";
    QTest::newRow("CR alone leaves every LF")
        << only([](RemoveOptions &o) { o.carriageReturns = true; }) << "a\r\nb\r" << "a\nb";
    QTest::newRow("LF alone leaves every CR")
        << only([](RemoveOptions &o) { o.lineFeeds = true; }) << "a\r\nb\n" << "a\rb";
    // Extra spaces are trimmed at both ends of each line and inner runs become one space; the CR
    // LF itself stays.
    QTest::newRow("extra spaces around CR LF")
        << only([](RemoveOptions &o) { o.extraSpaces = true; }) << "  a   b \r\n  c  "
        << "a b\r\nc";
    QTest::newRow("extra spaces leave tabs")
        << only([](RemoveOptions &o) { o.extraSpaces = true; }) << "\t a \t" << "\t a \t";
    // The break goes first, so "a \r\n b" becomes "a  b", and the collapse then gives "a b"; the
    // other order would leave two spaces.
    QTest::newRow("a space, CR LF, space: breaks go first, then spaces")
        << only([](RemoveOptions &o) {
               o.carriageReturns = o.lineFeeds = o.extraSpaces = true;
           })
        << "a \r\n b" << "a b";
    QTest::newRow("string goes before the tabs")
        << only([](RemoveOptions &o) {
               o.removeString = true;
               o.string = "a\tb";
               o.tabs = true;
           })
        << "xa\tby" << "xy";
    // The spaces collapse first to "x A y", then code 65 removes "A" and leaves its two
    // neighbouring spaces as "x  y".
    QTest::newRow("code goes after the spaces are collapsed")
        << only([](RemoveOptions &o) {
               o.extraSpaces = true;
               o.asciiValue = true;
               o.ascii = "65";
           })
        << "x  A  y" << "x  y";
    QTest::newRow("code 9 is the tab")
        << only([](RemoveOptions &o) { o.asciiValue = true; o.ascii = "9"; }) << "a\tb" << "ab";
    QTest::newRow("code 32 is every space")
        << only([](RemoveOptions &o) { o.asciiValue = true; o.ascii = "32"; }) << " a b " << "ab";
    // A code is read as a number and rounded, so 0.4 counts as 0, and " 128 " and "1.6e2" are
    // accepted too.
    QTest::newRow("code 0.4 is NUL")
        << only([](RemoveOptions &o) { o.asciiValue = true; o.ascii = "0.4"; })
        << QString("a") + QChar(0) + "b" << "ab";
    // Code 128 removes U+20AC but keeps U+0080, so the codes are not Unicode code points.
    QTest::newRow("code 128 is the euro sign")
        << only([](RemoveOptions &o) { o.asciiValue = true; o.ascii = " 128 "; })
        << QStringLiteral("5\u20AC, 6\u0080") << QStringLiteral("5, 6\u0080");
    QTest::newRow("code 160 is the no-break space")
        << only([](RemoveOptions &o) { o.asciiValue = true; o.ascii = "1.6e2"; })
        << QStringLiteral("a\u00A0b c") << "ab c";
}

// Each row must be accepted, with no refusal, and give exactly the expected text.
void TestRemove::removal()
{
    QFETCH(RemoveOptions, options);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const TextResult outcome = removeCharacters(before, options);
    QVERIFY(!outcome.isRefused());
    QCOMPARE(outcome.value, after);
}

// Range checking happens before rounding: 0.4 passes but -0.4 and 254.4 fail, as do 255, an empty
// box and text.
void TestRemove::rejectedCode_data()
{
    QTest::addColumn<QString>("ascii");
    QTest::newRow("abc") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("255") << "255";
    QTest::newRow("-0.4") << "-0.4";
    QTest::newRow("254.4") << "254.4";
}

// Tabs and extra spaces are on as well, yet a bad code refuses the whole call with the fixed
// message.
void TestRemove::rejectedCode()
{
    QFETCH(QString, ascii);
    RemoveOptions options;
    options.tabs = options.extraSpaces = true;
    options.asciiValue = true;
    options.ascii = ascii;
    const TextResult outcome = removeCharacters(QStringLiteral("> a\t  b"), options);
    QVERIFY(outcome.isRefused());
    QCOMPARE(outcome.message, QStringLiteral("Decimal ASCII values are from 0-254. Try again."));
}

// The window.

void TestRemove::emptyDocumentOpensNoDialog()
{
    // The box holds no text here, so triggering the action creates no dialog at all.
    trigger("menuRemove");
    QVERIFY(!m_window->findChild<FrmRemove *>());
}

// The dialog is modeless, deleted on close, has no minimize or maximize button and shares the main
// window's icon and parent.
void TestRemove::dialogControls()
{
    box()->setText(QStringLiteral("text"));
    FrmRemove *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Remove..."));
    QVERIFY2(!dialog->isModal() && m_window->isEnabled(), "modeless: the main window stays usable");
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog->windowIcon().cacheKey(), m_window->windowIcon().cacheKey());
    QCOMPARE(dialog->parentWidget(), m_window);

    // One check box to verify: its object name, its caption with the & mnemonic and its starting
    // state.
    struct Expected
    {
        const char *name;
        QString caption;
        bool checked;
    };
    const Expected checkBoxes[] = {
        {"chkRemoveString", "&String:", true}, {"chkAscii", "&ASCII value:", false},
        {"chkSpaces", "&Extra spaces", false}, {"chkTabs", "&Tabs", false},
        {"chkReturns", "&Carriage Returns", false}, {"chkLineFeeds", "&Linefeeds", false},
    };
    for (const Expected &expected : checkBoxes) {
        auto *check = control<QCheckBox>(dialog, expected.name);
        QCOMPARE(check->text(), expected.caption);
        QCOMPARE(check->isChecked(), expected.checked);
    }
    QCOMPARE(control<QPushButton>(dialog, "cmdOK")->text(), QStringLiteral("&OK"));
    QCOMPARE(control<QPushButton>(dialog, "cmdCancel")->text(), QStringLiteral("Cancel"));
    auto *heading = control<QLabel>(dialog, "lblRemove");
    QCOMPARE(heading->text(), QStringLiteral("Remove..."));
    QVERIFY(heading->font().bold());

    // The string box starts as ">", fully selected and focused, so typing at once replaces the
    // default.
    auto *string = control<QLineEdit>(dialog, "txtRemoveString");
    QCOMPARE(string->text(), QStringLiteral(">"));
    QCOMPARE(string->selectedText(), QStringLiteral(">"));
    QCOMPARE(dialog->focusWidget(), string);
    auto *ascii = control<QLineEdit>(dialog, "txtAscii");
    QCOMPARE(ascii->text(), QString());
    QVERIFY(isFixedPitch(string->font()));
    QVERIFY(isFixedPitch(ascii->font()));
    QVERIFY2(ascii->width() < string->width(), "the code box is about four characters wide");

    // Layout: the string on the left and the code on the right of one row.
    QVERIFY(control<QCheckBox>(dialog, "chkRemoveString")->x() < string->x());
    QVERIFY(string->x() < control<QCheckBox>(dialog, "chkAscii")->x());
    QCOMPARE(control<QCheckBox>(dialog, "chkSpaces")->y(), control<QCheckBox>(dialog, "chkTabs")->y());
    QVERIFY(control<QCheckBox>(dialog, "chkSpaces")->x() < control<QCheckBox>(dialog, "chkTabs")->x());

    // Focus starts in the string box, so ten Tab steps run through the code box and buttons and
    // wrap round to chkRemoveString.
    QCOMPARE(tabOrder(string, 10), QStringList({"txtRemoveString", "chkAscii", "txtAscii", "chkSpaces",
                                 "chkTabs", "chkReturns", "chkLineFeeds", "cmdOK", "cmdCancel",
                                 "chkRemoveString"}));
    dialog->close();
}

// The Ctrl+R action, the cmdRemove tool button and a second trigger while the dialog is open all
// share one dialog.
void TestRemove::menuShortcutAndButtonOpenOneDialog()
{
    box()->setText(QStringLiteral("text"));
    QCOMPARE(action("menuRemove")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+R")));
    QTest::mouseClick(m_window->findChild<QToolButton *>("cmdRemove"), Qt::LeftButton);
    FrmRemove *dialog = m_window->findChild<FrmRemove *>();
    QVERIFY(dialog && dialog->isVisible());
    trigger("menuRemove");
    QCOMPARE(m_window->findChildren<FrmRemove *>().size(), 1);
    dialog->close();
}

// Reopening while the dialog exists returns the same instance, so typed text and ticked boxes
// survive.
void TestRemove::secondOpeningKeepsTheSettings()
{
    box()->setText(QStringLiteral("text"));
    FrmRemove *dialog = openDialog();
    control<QLineEdit>(dialog, "txtRemoveString")->setText(QStringLiteral("xyz"));
    click(dialog, "chkTabs");
    m_window->activateWindow();
    QCOMPARE(openDialog(), dialog);
    QCOMPARE(m_window->findChildren<FrmRemove *>().size(), 1);
    QCOMPARE(control<QLineEdit>(dialog, "txtRemoveString")->text(), QStringLiteral("xyz"));
    QVERIFY(control<QCheckBox>(dialog, "chkTabs")->isChecked());
    dialog->close();
}

// The defaults remove only the ">" characters, so the spaces after them stay as "  quoted". With
// no selection no scope question is asked. The QPointer turns null once the deferred delete of the
// closed dialog has run.
void TestRemove::defaultsRemoveEveryQuoteMark()
{
    box()->setText(QStringLiteral("> > quoted"));
    QPointer<FrmRemove> dialog = openDialog();
    click(dialog, "cmdOK");
    QCOMPARE(box()->Text(), QStringLiteral("  quoted"));
    QCOMPARE(state().backupString, QStringLiteral("> > quoted"));
    QVERIFY(m_prompts->calls.isEmpty());
    QTRY_VERIFY2(dialog.isNull(), "the dialog is destroyed when it closes");
    trigger("menuUndo");
    QCOMPARE(box()->Text(), QStringLiteral("> > quoted"));
}

// With every option off, OK leaves the text alone but still overwrites the undo copy with the
// current text and closes the dialog.
void TestRemove::noOptionStillStoresTheUndoCopy()
{
    box()->setText(QStringLiteral("a > b"));
    state().backupString = QStringLiteral("earlier");
    FrmRemove *dialog = openDialog();
    click(dialog, "chkRemoveString");
    click(dialog, "cmdOK");
    QCOMPARE(box()->Text(), QStringLiteral("a > b"));
    QCOMPARE(state().backupString, QStringLiteral("a > b"));
    QVERIFY(!dialog->isVisible());
}

void TestRemove::closingWithoutOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window frame") << "close";
}

// Each way of closing without OK destroys the dialog and leaves both the text and the older undo
// copy untouched.
void TestRemove::closingWithoutOk()
{
    QFETCH(QString, how);
    box()->setText(QStringLiteral("> a"));
    state().backupString = QStringLiteral("earlier");
    QPointer<FrmRemove> dialog = openDialog();
    if (how == QLatin1String("Cancel"))
        click(dialog, "cmdCancel");
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(control<QLineEdit>(dialog, "txtRemoveString"), Qt::Key_Escape);
    else
        dialog->close();
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(box()->Text(), QStringLiteral("> a"));
    QCOMPARE(state().backupString, QStringLiteral("earlier"));
}

// Enter runs OK even with Cancel focused: ">" goes from "a\tb > c" to give "a\tb  c", then the tab
// goes to give "ab  c".
void TestRemove::enterRunsOkWhereverTheFocusIs()
{
    box()->setText(QStringLiteral("a\tb > c"));
    FrmRemove *dialog = openDialog();
    auto *tabs = control<QCheckBox>(dialog, "chkTabs");
    QTest::keyClick(tabs, Qt::Key_Space);
    QVERIFY(tabs->isChecked());
    auto *cancel = control<QPushButton>(dialog, "cmdCancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Enter);
    QCOMPARE(box()->Text(), QStringLiteral("ab  c"));
    QVERIFY(!dialog->isVisible());
}

// Delete clears the preselected ">", and an empty string with String ticked closes the dialog
// before anything runs, even with tabs chosen, so the undo copy stays "earlier".
void TestRemove::emptyStringClosesWithoutChange()
{
    box()->setText(QStringLiteral("a\tb"));
    state().backupString = QStringLiteral("earlier");
    FrmRemove *dialog = openDialog();
    QTest::keyClick(control<QLineEdit>(dialog, "txtRemoveString"), Qt::Key_Delete);
    click(dialog, "chkTabs");
    click(dialog, "cmdOK");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(box()->Text(), QStringLiteral("a\tb"));
    QCOMPARE(state().backupString, QStringLiteral("earlier"));
}

// Selection 6..8 is ">>": Selected Text removes just those, while Entire Document removes every
// ">".
void TestRemove::scopePrompt_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    QTest::newRow("Selected Text") << "Selected Text" << "> one  two > three";
    QTest::newRow("Entire Document") << "Entire Document" << " one  two  three";
}

// A selection makes OK ask for the scope exactly once, with the busy cursor already on. Either
// answer stores the whole text as the undo copy, which Undo restores.
void TestRemove::scopePrompt()
{
    QFETCH(QString, answer);
    QFETCH(QString, after);
    const QString text = QStringLiteral("> one >> two > three");
    box()->setText(text);
    box()->setSelStart(6);
    box()->setSelLength(2);
    FrmRemove *dialog = openDialog();
    m_prompts->answers << answer;
    click(dialog, "cmdOK");
    QCOMPARE(m_prompts->texts("scope").size(), 1);
    QVERIFY2(m_prompts->calls.first().busy, "the busy pointer is on from the start of OK");
    QCOMPARE(box()->Text(), after);
    QCOMPARE(state().backupString, text);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), text);
}

// While the scope question is open the dialog is disabled, so Return and clicks on OK start no
// second run. Only the selected "> a" loses its ">".
void TestRemove::dialogCannotStartTwiceWhileTheScopeIsAsked()
{
    box()->setText(QStringLiteral("> a > b"));
    box()->setSelStart(0);
    box()->setSelLength(3);
    FrmRemove *dialog = openDialog();
    bool enabledWhileAsked = true;
    m_prompts->whileScopeIsOpen = [&] {
        enabledWhileAsked = dialog->isEnabled();
        QTest::keyClick(control<QLineEdit>(dialog, "txtRemoveString"), Qt::Key_Return);
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    };
    m_prompts->answers << QStringLiteral("Selected Text");
    click(dialog, "cmdOK");
    QVERIFY(!enabledWhileAsked);
    QCOMPARE(m_prompts->texts("scope").size(), 1);
    QCOMPARE(box()->Text(), QStringLiteral(" a > b"));
}

void TestRemove::rejectedCodeKeepsTheDialogOpen_data()
{
    QTest::addColumn<QString>("ascii");
    QTest::newRow("abc") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("255") << "255";
}

// A bad code gives one plain "Pruner" message with no icon, after the busy cursor is off. The text
// is unchanged but the undo copy already holds it, so the copy is stored before the code is
// checked. The dialog stays open and enabled with its inputs kept.
void TestRemove::rejectedCodeKeepsTheDialogOpen()
{
    QFETCH(QString, ascii);
    const QString text = QStringLiteral("> a\tb");
    box()->setText(text);
    state().backupString = QStringLiteral("earlier");
    FrmRemove *dialog = openDialog();
    click(dialog, "chkTabs");
    click(dialog, "chkAscii");
    auto *code = control<QLineEdit>(dialog, "txtAscii");
    QTest::keyClicks(code, ascii);
    click(dialog, "cmdOK");

    QCOMPARE(m_prompts->calls.size(), 1);
    const ScriptedPrompts::Call &message = m_prompts->calls.first();
    QCOMPARE(message.kind, QStringLiteral("message"));
    QCOMPARE(message.title, QStringLiteral("Pruner"));
    QCOMPARE(message.text, QStringLiteral("Decimal ASCII values are from 0-254. Try again."));
    QCOMPARE(message.icon, Prompts::Icon::None);
    QVERIFY2(!message.busy, "the busy pointer is off before the message");
    QCOMPARE(box()->Text(), text);
    QCOMPARE(state().backupString, text);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isEnabled());
    QVERIFY(control<QCheckBox>(dialog, "chkTabs")->isChecked());
    QCOMPARE(code->text(), ascii);

    // Corrected, the second OK runs the whole command.
    code->setText(QStringLiteral("98"));
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(box()->Text(), QStringLiteral(" a"));
    QVERIFY(!dialog->isVisible());
}

// Exiting the main window either deletes the dialog or at least hides it.
void TestRemove::dialogClosesWithTheMainWindow()
{
    box()->setText(QStringLiteral("text"));
    QPointer<FrmRemove> dialog = openDialog();
    trigger("exit");
    QVERIFY(dialog.isNull() || !dialog->isVisible());
}

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestRemove)
#include "tst_remove.moc"
