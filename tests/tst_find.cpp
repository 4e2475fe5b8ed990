/*
 * Tests the find commands in two layers: the pure function nextOccurrence, which searches text
 * from a caret position, and the menu entries menuFind and menuFindNext driven through
 * WindowFixture. In the window tests, ScriptedPrompts answers each input prompt from a queue and
 * records every prompt shown. Each window test seeds the text box and the shared state, triggers
 * entries or key presses, and then checks three things: the selection as a (start, length) pair,
 * the prompts recorded, and the state left behind. The find string lives in state between a Find
 * and later Find Next calls, so several tests chain triggers to show how one command leaves things
 * for the next.
 */
#include "findtext.h"
#include "frmpruner.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QtTest>

class TestFind : public WindowFixture
{
    Q_OBJECT
private slots:
    void nextOccurrence_data();
    void nextOccurrence();

    void findInAnEmptyDocumentAsksNothing();
    void firstFindProposesTheSelection_data();
    void firstFindProposesTheSelection();
    void secondFindProposesThePreviousString();
    void cancelForgetsTheString();
    void notFoundLeavesTheSelection();
    void findNextStepsThroughOverlappingOccurrences();
    void findNextBeforeAnyFindDoesNothing();
    void shortcuts();

private:
    // Packs SelStart and SelLength into one pair, so a single QCOMPARE checks both and prints both
    // on failure.
    QPair<int, int> selection() const { return {box()->SelStart(), box()->SelLength()}; }
};

void TestFind::nextOccurrence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("found");
    // These rows pin that the search starts one character past selStart and wraps to the beginning
    // when nothing follows. In "aaaa" with the caret at 0, "aa" is found at 1, not 0; with the
    // caret at 2 the search reaches the end and wraps to 0. A result of -1 means not found.
    QTest::newRow("[aa]aa: the overlapping one at 1") << "aaaa" << "aa" << 0 << 1;
    QTest::newRow("a[aa]a: the overlapping one at 2") << "aaaa" << "aa" << 1 << 2;
    QTest::newRow("aa[aa]: wraps to 0") << "aaaa" << "aa" << 2 << 0;
    // The occurrence at the caret itself is skipped, so the next one at 3 wins; in the row below
    // it is only reached after wrapping.
    QTest::newRow("|ab ab: caret before the first, the second") << "ab ab" << "ab" << 0 << 3;
    QTest::newRow("|ab cd: the only one, through the wrap") << "ab cd" << "ab" << 0 << 0;
    QTest::newRow("find |me: before the caret, wraps") << "find me" << "find" << 5 << 0;
    // Matching is case-sensitive, so "Word" is never found in "word".
    QTest::newRow("Word in word: case matters") << "word" << "Word" << 0 << -1;
    // With the caret at the very end, nothing can follow, so the wrap finds "c" at 2.
    QTest::newRow("abc|: caret at the end, wraps") << "abc" << "c" << 3 << 2;
    QTest::newRow("abc[a]: last character, wraps") << "abca" << "a" << 3 << 0;
    QTest::newRow("target longer than the text") << "ab" << "abc" << 0 << -1;
    // A CR LF counts as two characters: with the caret on the first break at 1, the next "\r\n"
    // starts at 4.
    QTest::newRow("a\\r\\nb\\r\\nc: a line break") << "a\r\nb\r\nc" << "\r\n" << 1 << 4;
    // An empty target yields -1 rather than a match at the caret.
    QTest::newRow("empty target") << "abc" << "" << 0 << -1;
}

void TestFind::nextOccurrence()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(int, selStart);
    QFETCH(int, found);
    // The int column is converted to qsizetype so that both sides of the comparison have one type.
    QCOMPARE(::nextOccurrence(text, target, selStart), qsizetype(found));
}

void TestFind::findInAnEmptyDocumentAsksNothing()
{
    // findString is preset so the test can show that an empty box neither prompts nor clears it.
    state().findString = QStringLiteral("kept");
    trigger("menuFind");
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(state().findString, QStringLiteral("kept"));
}

void TestFind::firstFindProposesTheSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    // The selection at 0..4 is "word". The search starts past it, so the first row selects the
    // occurrence at 9. The second row has no other occurrence, so the search wraps back to 0.
    QTest::newRow("[word] and word: the next one") << "word and word" << 9;
    QTest::newRow("[word] alone: selected again") << "word alone" << 0;
}

void TestFind::firstFindProposesTheSelection()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    box()->setText(text);
    // backupString and booSaved are checked at the end to show that a find leaves both unchanged
    // and does not touch the text.
    state().backupString = QStringLiteral("older");
    select(0, 4);
    m_prompts->answers << QStringLiteral("word");

    trigger("menuFind");

    QCOMPARE(m_prompts->calls.size(), 1);
    const ScriptedPrompts::Call &call = m_prompts->calls.first();
    QCOMPARE(call.kind, QStringLiteral("input"));
    QCOMPARE(call.title, QStringLiteral("Find..."));
    QCOMPARE(call.text, QStringLiteral("Find:"));
    QCOMPARE(call.defaultAnswer, QStringLiteral("word"));
    // The found selection has the answered string's length, 4.
    QCOMPARE(selection(), qMakePair(found, 4));
    QCOMPARE(state().findString, QStringLiteral("word"));
    QCOMPARE(box()->Text(), text);
    QCOMPARE(state().backupString, QStringLiteral("older"));
    QVERIFY(state().booSaved);
}

void TestFind::secondFindProposesThePreviousString()
{
    box()->setText(QStringLiteral("one two one"));
    // Two answers are queued, one for each Find. The first Find has no selection to propose.
    m_prompts->answers << QStringLiteral("one") << QStringLiteral("two");
    trigger("menuFind");
    // The caret is at 0, so "one" at 0 is skipped and the one at 8 is selected.
    QCOMPARE(selection(), qMakePair(8, 3));
    select(4, 3); // "two" selected: not proposed
    trigger("menuFind");
    QCOMPARE(m_prompts->calls.at(1).defaultAnswer, QStringLiteral("one"));
    // "two" is found only by wrapping back to 4, so the selection ends where it began.
    QCOMPARE(selection(), qMakePair(4, 3));
}

void TestFind::cancelForgetsTheString()
{
    box()->setText(QStringLiteral("abc abc"));
    state().findString = QStringLiteral("abc");
    select(2, 1);
    // Null answers cancel both prompts. After the first cancel, findString is empty, so Find Next
    // leaves the selection alone. The second Find then proposes the selected "c" at 2 instead of
    // the forgotten "abc".
    m_prompts->answers << QString() << QString();
    trigger("menuFind");
    QCOMPARE(state().findString, QString());
    QCOMPARE(selection(), qMakePair(2, 1));
    trigger("menuFindNext");
    QCOMPARE(selection(), qMakePair(2, 1));
    trigger("menuFind");
    QCOMPARE(m_prompts->calls.size(), 2);
    QCOMPARE(m_prompts->calls.at(1).defaultAnswer, QStringLiteral("c"));
}

void TestFind::notFoundLeavesTheSelection()
{
    box()->setText(QStringLiteral("some word here"));
    select(5, 4);
    m_prompts->answers << QStringLiteral("Word");
    trigger("menuFind");
    // The case-sensitive miss on "Word" shows exactly one message prompt, titled "Pruner" with no
    // icon.
    QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList{"String not found."});
    const ScriptedPrompts::Call &message = m_prompts->calls.last();
    QCOMPARE(message.title, QStringLiteral("Pruner"));
    QCOMPARE(message.icon, Prompts::Icon::None);
    QCOMPARE(selection(), qMakePair(5, 4));

    trigger("menuFindNext");
    // Find Next repeats the failed search with the kept string and shows a second message. A
    // string that was not found is kept, unlike a cancelled one.
    QCOMPARE(m_prompts->texts(QStringLiteral("message")).size(), 2);
    QCOMPARE(selection(), qMakePair(5, 4));
}

void TestFind::findNextStepsThroughOverlappingOccurrences()
{
    box()->setText(QStringLiteral("aaaa"));
    m_prompts->answers << QStringLiteral("aa");
    trigger("menuFind");
    // "aa" is first found at 1. Each Find Next searches one character past the selection start,
    // not past its end, so overlapping matches come in turn: 2, then 0 by wrapping, then 1.
    QCOMPARE(selection(), qMakePair(1, 2));
    QList<int> starts;
    for (int i = 0; i < 3; ++i) {
        trigger("menuFindNext");
        starts << box()->SelStart();
        QCOMPARE(box()->SelLength(), 2);
    }
    QCOMPARE(starts, (QList<int>{2, 0, 1}));
    // Only the initial Find prompted; Find Next never asks.
    QCOMPARE(m_prompts->calls.size(), 1);
}

void TestFind::findNextBeforeAnyFindDoesNothing()
{
    box()->setText(QStringLiteral("text"));
    select(1, 2);
    trigger("menuFindNext");
    // With no find string set, Find Next shows no prompt and keeps the selection.
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(selection(), qMakePair(1, 2));
}

void TestFind::shortcuts()
{
    box()->setText(QStringLiteral("x y x y"));
    m_prompts->answers << QStringLiteral("y");
    // Ctrl+F acts as Find and Ctrl+G as Find Next. "y" from the caret at 0 lands at 2, then at 6.
    // The unchanged text shows that the keys were not typed into the box.
    QTest::keyClick(box(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(selection(), qMakePair(2, 1));
    QTest::keyClick(box(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(selection(), qMakePair(6, 1));
    QCOMPARE(box()->Text(), QStringLiteral("x y x y"));
}

QTEST_MAIN(TestFind)
#include "tst_find.moc"
