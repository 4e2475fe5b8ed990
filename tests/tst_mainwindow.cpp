/*
 * Checks the main window: the menu table against the built menus and their captions, the controls
 * and how they follow the window's outer size, the undo copy and unsaved flag kept by typing, and
 * what closing asks. Undo swaps the text with a single stored copy. Plain keys and input method
 * commits store the text before the change and mark it unsaved. Cut, Paste and commands store a
 * copy but leave the flag alone. Closing asks only when something was typed into a non-empty
 * document. Last, the scope prompt's buttons and answers are checked, along with how it blocks the
 * main window while shown.
 */
#include "frmpruner.h"
#include "menutree.h"
#include "frmselector.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// The only question asked when closing with unsaved typing.
const QString QuitQuestion =
    QStringLiteral("You haven't saved this file. Are you sure you want to quit?");
}

// Uses the fixture's window, edit box, shared state and scripted prompts, as the line-length tests
// do.
class TestMainWindow : public WindowFixture
{
    Q_OBJECT
private slots:
    void cleanup();

    void menuTree_data();
    void menuTree();
    void menuCaptions();
    void menuBarHoldsFourMenus();
    void onlyEightPointIsCheckedAtStart();
    void windowAndControls();
    void layoutFollowsTheOuterSize_data();
    void layoutFollowsTheOuterSize();
    void narrowAndLowWindowsKeepTheLastTextBoxSize();

    void plainKeyStoresTheUndoCopyAndMarksUnsaved();
    void inputMethodCommitIsTyping_data();
    void inputMethodCommitIsTyping();
    void arrowKeyReplacesTheUndoCopy();
    void ctrlKeysOtherThanZVXStoreNothing();
    void ctrlZSwapsTextAndUndoCopy();
    void undoRightAfterStartEmptiesTheDocument();
    void ctrlVAndCtrlXRunTheProgramsPasteAndCut();
    void shortcutRunsItsEntryOnce();

    void closingAsks_data();
    void closingAsks();
    void exitWithNoKeepsEverything();
    void closingEndsTheOtherWindows();

    void scopePromptButtons_data();
    void scopePromptButtons();

};

// Qt runs this after every test function and data row, so each test starts from a fresh window.
void TestMainWindow::cleanup()
{
    // A test may leave answers for a question that closing did not ask.
    m_prompts->answers.clear();
    closeWindow();
}

// Each row of the menu table becomes an entry of its menu, in the table's
// order, with its caption, shortcut and check box.
void TestMainWindow::menuTree_data()
{
    QTest::addColumn<int>("row");
    // One data row per table row, named by the row's name.
    for (int row = 0; row < int(::menuTree().size()); ++row)
        QTest::newRow(::menuTree()[row].name) << row;
}

void TestMainWindow::menuTree()
{
    QFETCH(int, row);
    const MenuRow &declared = ::menuTree()[row];
    const QString name = QString::fromLatin1(declared.name);
    QAction *entry = action(name);
    // Top-level rows sit in the menu bar; the others sit in the menu whose object name is their
    // parent.
    const QList<QAction *> siblings = declared.parent
        ? control<QMenu>(m_window, QString::fromLatin1(declared.parent))->actions()
        : m_window->menuBar()->actions();
    // The rows before this one with the same parent come before it in its menu.
    int position = 0;
    // Counts the earlier rows with the same parent: either both are top-level, or both parent
    // names match. That count is this row's index among its siblings.
    for (int earlier = 0; earlier < row; ++earlier) {
        const char *parent = ::menuTree()[earlier].parent;
        position += (parent && declared.parent) ? qstrcmp(parent, declared.parent) == 0
                                                : !parent && !declared.parent;
    }
    // `value` gives null past the end, so a missing or misplaced entry fails here.
    QCOMPARE(siblings.value(position), entry);
    QCOMPARE(entry->isSeparator(), declared.kind == MenuRow::Kind::Separator);
    QCOMPARE(entry->menu() != nullptr, declared.kind == MenuRow::Kind::Menu);
    // Rows with no caption skip the text comparison.
    if (declared.caption)
        QCOMPARE(entry->text(), QString::fromLatin1(declared.caption));
    // A row with no shortcut expects an empty key sequence.
    QCOMPARE(entry->shortcut(), QKeySequence(QString::fromLatin1(declared.shortcut)));
    QCOMPARE(entry->isCheckable(), declared.checkable);
    // Only plain entries carry a handler; menus and separators have none.
    QCOMPARE(declared.handler != nullptr, declared.kind == MenuRow::Kind::Entry);
    QVERIFY(entry->isEnabled());
    QVERIFY(entry->isVisible());
}

// The captions and shortcuts of the table, in order, are the program's own:
// blanks at the ends of "Select All" and the font sizes included.
void TestMainWindow::menuCaptions()
{
    // Builds each row as caption, tab and shortcut, or "-" for a separator, so the whole table can
    // be compared in one go.
    QStringList table;
    for (const MenuRow &row : ::menuTree()) {
        if (row.kind == MenuRow::Kind::Separator)
            table << QStringLiteral("-");
        else
            table << QString::fromLatin1(row.caption)
                    + (row.shortcut ? u'\t' + QString::fromLatin1(row.shortcut) : QString());
    }
    QCOMPARE(table, (QStringList{
        "&File", "&Open...\tCtrl+O", "&Save As...\tCtrl+S", "&Print...\tCtrl+P",
        "View &ReadMe...", "-", "&About Pruner...", "-", "E&xit",
        "&Edit", "&Undo\tCtrl+Z", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
        "Select &All  \tCtrl+A", "C&lear", "-", "&Find...\tCtrl+F", "Find &Next\tCtrl+G",
        "R&eplace...\tCtrl+H", "-", "&Line Length...\tCtrl+L", "&Remove...\tCtrl+R", "-",
        "C&hange Case...",
        "&Special", "&Web Page", "&Format", "Format With &Paragraphs\tCtrl+W", "-",
        "&Remove Tags", "&E-Mail", "&Format", "Format With &Paragraphs\tCtrl+E", "-",
        "Add Forwarding &Chars", "&Remove Forwarding Chars", "&Font", "2 &Point    \tF1",
        "&4 Point    \tF2", "&6 Point    \tF3", "&8 Point    \tF4", "&10 Point    \tF5",
        "1&2 Point    \tF6", "-", "&ASCII Table...",
        "&Tidy", "&Rewrap Quoted Mail...", "&Straighten Typography", "Re&join Hyphenated Words",
        "&Web Page to Text...", "-", "Show &Changes\tCtrl+D",
    }));
}

// The three menus of old, then Tidy with the commands added since.
void TestMainWindow::menuBarHoldsFourMenus()
{
    QStringList captions;
    for (QAction *menu : m_window->menuBar()->actions())
        captions << menu->text();
    QCOMPARE(captions, (QStringList{"&File", "&Edit", "&Special", "&Tidy"}));

    // The order of each menu's rows is that of the tree.
    QStringList special;
    // The Special menu's direct rows are compared by object name, in the tree's order.
    for (QAction *entry : m_window->findChild<QMenu *>("menuSpecial")->actions())
        special << entry->objectName();
    QCOMPARE(special, (QStringList{"menuWebPage", "menuEmail", "menuFontMain", "menuBreak8",
                                   "menuAscii"}));
}

void TestMainWindow::onlyEightPointIsCheckedAtStart()
{
    QStringList checked;
    for (QAction *entry : m_window->findChildren<QAction *>())
        if (entry->isChecked())
            checked << entry->objectName();
    QCOMPARE(checked, QStringList{"menu8"});
    QCOMPARE(box()->font().pointSizeF(), 8.25);
}

void TestMainWindow::windowAndControls()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Pruner"));
    QVERIFY(!m_window->windowIcon().isNull());
    auto *logo = m_window->findChild<QLabel *>("imgPruner");
    QVERIFY(logo);
    QCOMPARE(logo->size(), QSize(174, 43));
    QVERIFY(!logo->pixmap().isNull());
    // Each tool button's caption and icon size.
    const struct { const char *name; const char *caption; QSize picture; } buttons[] = {
        {"cmdLineLength", "&Line Length...", {27, 27}},
        {"cmdReplace", "Re&place...", {26, 24}},
        {"cmdRemove", "&Remove...", {21, 21}},
    };
    for (const auto &expected : buttons) {
        auto *button = m_window->findChild<QToolButton *>(expected.name);
        QVERIFY(button);
        QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
        QCOMPARE(button->iconSize(), expected.picture);
        QVERIFY(!button->icon().isNull());
        // All three buttons share a size and stand on one row.
        QCOMPARE(button->size(), QSize(49, 45));
        QCOMPARE(button->y(), 8);
    }
    QCOMPARE(box()->pos(), QPoint(12, 64));
}

// 380 is the narrowest outer width that still shows the logo.
void TestMainWindow::layoutFollowsTheOuterSize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::newRow("start size") << QSize(561, 518);
    QTest::newRow("wide") << QSize(900, 700);
    QTest::newRow("just wide enough for the logo") << QSize(380, 400);
    QTest::newRow("too narrow for the logo") << QSize(379, 400);
}

void TestMainWindow::layoutFollowsTheOuterSize()
{
    QFETCH(QSize, outer);
    // The frame is the difference between the outer and inner sizes, so resizing to outer minus
    // frame gives the wanted outer size.
    const QSize frame = m_window->frameGeometry().size() - m_window->size();
    m_window->resize(outer - frame);
    QCOMPARE(m_window->frameGeometry().size(), outer);
    const int w = outer.width(), h = outer.height();
    // The box keeps fixed margins from the outer size: the start size of 561 by 518 gives 529 by
    // 397.
    QCOMPARE(box()->size(), QSize(w - 32, h - 121));
    // The buttons sit 56 pixels apart, counted from the right edge.
    QCOMPARE(m_window->findChild<QToolButton *>("cmdRemove")->x(), w - 73);
    QCOMPARE(m_window->findChild<QToolButton *>("cmdReplace")->x(), w - 129);
    QCOMPARE(m_window->findChild<QToolButton *>("cmdLineLength")->x(), w - 185);
    QCOMPARE(m_window->findChild<QLabel *>("imgPruner")->isVisible(), w >= 380);
    QCOMPARE(box()->pos(), QPoint(12, 64));
}

// Once the outer width is 32 or less, or the height 121 or less, the margin rule would give no
// room. The box then keeps its last size in that direction.
void TestMainWindow::narrowAndLowWindowsKeepTheLastTextBoxSize()
{
    m_window->resize(600, 500);
    const QSize before = box()->size();
    // Form_Resize reads the outer size; a window this small is only reachable
    // by calling the rule with it, since the menu bar keeps a minimum height.
    m_window->setMinimumSize(1, 1);
    m_window->resize(20, 100);
    if (m_window->frameGeometry().width() <= 32)
        QCOMPARE(box()->width(), before.width());
    if (m_window->frameGeometry().height() <= 121)
        QCOMPARE(box()->height(), before.height());
    // Makes sure at least one of the two checks above was actually made.
    QVERIFY(m_window->frameGeometry().width() <= 32 || m_window->frameGeometry().height() <= 121);
    // The buttons move past the left edge with no lower bound.
    QCOMPARE(m_window->findChild<QToolButton *>("cmdLineLength")->x(),
             m_window->frameGeometry().width() - 185);
}

// A plain key stores the text as it was before the key and clears the saved flag.
void TestMainWindow::plainKeyStoresTheUndoCopyAndMarksUnsaved()
{
    box()->setText(QStringLiteral("abc"));
    box()->setSelStart(3);
    QVERIFY(state().booSaved);
    // The caret is at the end, so the letter is appended.
    QTest::keyClick(box(), Qt::Key_D);
    QCOMPARE(box()->Text(), QStringLiteral("abcd"));
    QCOMPARE(state().backupString, QStringLiteral("abc"));
    QVERIFY(!state().booSaved);
    // Undo, then Undo again: the letter goes and comes back.
    action("menuUndo")->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("abc"));
    action("menuUndo")->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("abcd"));
    QVERIFY2(!state().booSaved, "Undo leaves booSaved alone");
}

// Each row commits text at the caret after a preedit step, optionally replacing characters just
// before it.
void TestMainWindow::inputMethodCommitIsTyping_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaceFrom"); // relative to the caret; 0 with no length
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dead acute, then e: \u00e9") << QStringLiteral("\u00e9") << 0 << 0
                                                << QStringLiteral("caf\u00e9");
    QTest::newRow("an input method's word") << QStringLiteral("\u65e5\u672c") << 0 << 0
                                            << QStringLiteral("caf\u65e5\u672c");
    // A correction that replaces the letter before the caret.
    QTest::newRow("f replaced by ff") << QStringLiteral("ff") << -1 << 1 << QStringLiteral("caff");
}

// A commit must act like a typed key: undo copy taken, text unsaved. The preedit-only event before
// it must change neither.
void TestMainWindow::inputMethodCommitIsTyping()
{
    QFETCH(QString, commit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QFETCH(QString, expected);
    box()->setText(QStringLiteral("caf"));
    box()->setSelStart(3);
    state().backupString = QStringLiteral("older");

    // Composing draws the preedit text only: nothing typed yet.
    QInputMethodEvent composing(QStringLiteral("\u00b4"), {});
    QApplication::sendEvent(box(), &composing);
    QCOMPARE(state().backupString, QStringLiteral("older"));
    QVERIFY(state().booSaved);

    QInputMethodEvent committed;
    committed.setCommitString(commit, replaceFrom, replaceLength);
    QApplication::sendEvent(box(), &committed);
    QCOMPARE(box()->Text(), expected);
    // The undo copy is the text before the commit, whatever the commit replaced.
    QCOMPARE(state().backupString, QStringLiteral("caf"));
    QVERIFY(!state().booSaved);
    action("menuUndo")->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("caf"));

    // Closing now asks about the unsaved typing.
    m_prompts->answers << QStringLiteral("No");
    // Answering No keeps the window open, so close returns false.
    QVERIFY(!m_window->close());
    QCOMPARE(m_prompts->texts("question"), QStringList{QuitQuestion});
}

// Email Format strips the quote mark. The arrow key that follows counts as a plain key: it
// replaces the undo copy with the formatted text, so Undo can no longer bring the quote back, and
// it clears the saved flag.
void TestMainWindow::arrowKeyReplacesTheUndoCopy()
{
    box()->setText(QStringLiteral("> quoted"));
    action("menuEmailFormat")->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("quoted"));
    QTest::keyClick(box(), Qt::Key_Left);
    QCOMPARE(state().backupString, QStringLiteral("quoted"));
    action("menuUndo")->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("quoted"));
    QVERIFY(!state().booSaved);
}

// Control combinations other than Z, V and X neither store an undo copy nor clear the saved flag.
void TestMainWindow::ctrlKeysOtherThanZVXStoreNothing()
{
    box()->setText(QStringLiteral("one two"));
    state().backupString = QStringLiteral("old");
    QTest::keyClick(box(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+Shift+Z alone, without the separate presses of its modifier keys
    // (a plain Shift press stores the undo copy, as any plain key does).
    QKeyEvent ctrlShiftZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(box(), &ctrlShiftZ);
    QCOMPARE(state().backupString, QStringLiteral("old"));
    QCOMPARE(box()->Text(), QStringLiteral("one two"));
    QVERIFY(state().booSaved);
}

// Ctrl+Z swaps the text and the undo copy, line breaks included; a second press swaps them back.
void TestMainWindow::ctrlZSwapsTextAndUndoCopy()
{
    box()->setText(QStringLiteral("now"));
    state().backupString = QStringLiteral("before\r\nlines");
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->Text(), QStringLiteral("before\r\nlines"));
    QCOMPARE(state().backupString, QStringLiteral("now"));
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->Text(), QStringLiteral("now"));
}

// Setting the text directly stores no copy, so the first Undo swaps in the empty copy from start.
void TestMainWindow::undoRightAfterStartEmptiesTheDocument()
{
    box()->setText(QStringLiteral("typed elsewhere"));
    action("menuUndo")->trigger();
    QCOMPARE(box()->Text(), QString());
    action("menuUndo")->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("typed elsewhere"));
}

// Cut and Paste each store the text before them, and the clipboard holds the cut characters.
void TestMainWindow::ctrlVAndCtrlXRunTheProgramsPasteAndCut()
{
    box()->setText(QStringLiteral("cut me"));
    box()->setSelStart(0);
    box()->setSelLength(4);
    QTest::keyClick(box(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box()->Text(), QStringLiteral("me"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cut "));
    QCOMPARE(state().backupString, QStringLiteral("cut me"));

    // A lone LF on the clipboard is pasted as a CRLF pair.
    QApplication::clipboard()->setText(QStringLiteral("a\nb"));
    box()->setSelStart(2);
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box()->Text(), QStringLiteral("mea\r\nb"));
    QCOMPARE(state().backupString, QStringLiteral("me"));
    QVERIFY2(state().booSaved, "Cut and Paste leave booSaved alone");
}

void TestMainWindow::shortcutRunsItsEntryOnce()
{
    // Ctrl+Z through the window's shortcut and the edit area's own handling
    // must not both run: two swaps would look like none.
    box()->setText(QStringLiteral("B"));
    state().backupString = QStringLiteral("A");
    // One press must give one swap: "A" shows only if Ctrl+Z ran once.
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->Text(), QStringLiteral("A"));
    // F6 through the window's shortcut.
    QTest::keyClick(box(), Qt::Key_F6);
    // F6 sets 12 points and moves the check mark from the 8-point entry to the 12-point one.
    QCOMPARE(box()->font().pointSizeF(), 12.0);
    QVERIFY(action("menu12")->isChecked());
    QVERIFY(!action("menu8")->isChecked());
    QTest::keyClick(box(), Qt::Key_F4);
    // F4 sets exactly 8 points, unlike the 8.25 the window starts with.
    QCOMPARE(box()->font().pointSizeF(), 8.0);
}

void TestMainWindow::closingAsks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("no typing: no question") << "text" << false << "" << false << true;
    QTest::newRow("typing, Yes") << "text" << true << "Yes" << true << true;
    QTest::newRow("typing, No") << "text" << true << "No" << true << false;
    // An empty document closes without asking, even after typing.
    QTest::newRow("typing but empty document: no question") << "" << true << "" << false << true;
}

void TestMainWindow::closingAsks()
{
    QFETCH(QString, text);
    QFETCH(bool, typed);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    // Typing a letter and deleting it leaves the text as it was but marks it unsaved.
    if (typed) {
        QTest::keyClick(box(), Qt::Key_A);
        QTest::keyClick(box(), Qt::Key_Backspace);
    }
    // Setting the text afterwards does not clear that mark.
    box()->setText(text);
    if (!answer.isEmpty())
        m_prompts->answers << answer;
    QCOMPARE(m_window->close(), closed);
    QCOMPARE(m_window->isVisible(), !closed);
    QCOMPARE(m_prompts->texts("question"), asked ? QStringList{QuitQuestion} : QStringList{});
    if (asked)
        QCOMPARE(m_prompts->calls.first().title, QStringLiteral("Pruner"));
    // The text stays as it was whether the window closed or not.
    QCOMPARE(box()->Text(), text);
}

void TestMainWindow::exitWithNoKeepsEverything()
{
    // Typing through keys marks the text unsaved and stores undo copies as it goes.
    QTest::keyClicks(box(), QStringLiteral("unsaved"));
    const QString backup = state().backupString;
    m_prompts->answers << QStringLiteral("No");
    // Exit asks the same question as closing; No keeps the text, the copy and the flag.
    action("exit")->trigger();
    QVERIFY(m_window->isVisible());
    QCOMPARE(box()->Text(), QStringLiteral("unsaved"));
    QCOMPARE(state().backupString, backup);
    QVERIFY(!state().booSaved);
    m_prompts->answers << QStringLiteral("Yes");
    action("exit")->trigger();
    QVERIFY(!m_window->isVisible());
}

void TestMainWindow::closingEndsTheOtherWindows()
{
    // A separate top-level window owned by the main window must close when the main window exits.
    auto *other = new QWidget(m_window, Qt::Window);
    other->show();
    QVERIFY(QTest::qWaitForWindowExposed(other));
    // Nothing was typed, so Exit closes without a question.
    action("exit")->trigger();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!other->isVisible());
}

void TestMainWindow::scopePromptButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Prompts::ScopeAnswer>("answer");
    QTest::newRow("Entire Document") << "cmdEntire" << Prompts::ScopeAnswer::EntireDocument;
    QTest::newRow("Selected Text") << "cmdSelected" << Prompts::ScopeAnswer::SelectedText;
    // Closing the prompt without a button gives its own answer, distinct from both choices.
    QTest::newRow("closed") << "" << Prompts::ScopeAnswer::Closed;
}

void TestMainWindow::scopePromptButtons()
{
    QFETCH(QString, button);
    QFETCH(Prompts::ScopeAnswer, answer);
    FrmSelector selector(m_window);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QCOMPARE(selector.windowTitle(), QStringLiteral("Pruner"));
    QCOMPARE(selector.findChild<QLabel *>("Label1")->text(),
             QStringLiteral("Would you like to perform this action on the entire document, "
                            "or just the selected text? "));
    auto *entire = selector.findChild<QPushButton *>("cmdEntire");
    auto *selected = selector.findChild<QPushButton *>("cmdSelected");
    QCOMPARE(entire->text(), QStringLiteral("Entire Document"));
    QCOMPARE(selected->text(), QStringLiteral("Selected Text"));
    QVERIFY2(entire->x() < selected->x(), "Entire Document stands on the left");
    // While the prompt is shown, the main window's central area, menu bar and entries are
    // disabled.
    QVERIFY2(!m_window->centralWidget()->isEnabled() && !m_window->menuBar()->isEnabled()
                 && !action("menuOpen")->isEnabled(),
             "the main window takes no input");
    // reject stands for closing the prompt without picking a button.
    if (button.isEmpty())
        selector.reject();
    else
        QTest::mouseClick(selector.findChild<QPushButton *>(button), Qt::LeftButton);
    QVERIFY(!selector.isVisible());
    QCOMPARE(selector.answer(), answer);
    // After closing, the central area and the menu entries are enabled again.
    QVERIFY2(m_window->centralWidget()->isEnabled() && action("menuOpen")->isEnabled(),
             "closed, the prompt gives the main window back");
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
