/*
 * Tests the forwarding commands. addForwardingChars puts "> " before each CR LF-separated line.
 * removeForwardingChars drops every ">" and tidies spaces. Both are checked against fixed rows and
 * against step-by-step references built from the modFunctions string procedures over random
 * strings. The menu entries menuForward and menuRemoveForward are then driven through
 * WindowFixture. These tests show that the entries change only the selected text, keep the
 * previous document in backupString so that menuUndo toggles between the two versions, and never
 * prompt, even for selections around 100000 characters.
 */
#include "forwarding.h"
#include "frmpruner.h"
#include "modfunctions.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Both commands step by step with the shared string procedures. Kept here
// only, as the references the one-pass functions must equal.
QString addStepByStep(QString text)
{
    // Every CR LF gains a "> " after it. A marked break left at the very end is then chopped by
    // its 4 characters, so a final line break is dropped instead of opening an empty quoted line.
    // For example, "one\r\ntwo\r\n" becomes "> one\r\n> two".
    const QString markedBreak = QStringLiteral("\r\n> ");
    modFunctions::ReplaceAll(text, QStringLiteral("\r\n"), markedBreak);
    if (text.endsWith(markedBreak))
        text.chop(4);
    return QStringLiteral("> ") + text;
}

QString removeStepByStep(QString text)
{
    // Every ">" goes wherever it stands, not only at line starts; what remains is handed to
    // CollapseSpaces.
    modFunctions::RemoveAll(text, QStringLiteral(">"));
    modFunctions::CollapseSpaces(text);
    return text;
}

QString shown(QString s)
{
    // Makes CR and LF visible in failure messages, so differences in line breaks can be read.
    s.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    s.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

class TestForwarding : public WindowFixture
{
    Q_OBJECT
private slots:
    void add_data();
    void add();
    void remove_data();
    void remove();
    void equalStepByStepProcedure_data();
    void equalStepByStepProcedure();
    void addThenRemoveGivesTheSelectionBack_data();
    void addThenRemoveGivesTheSelectionBack();

    void noSelectionDoesNothing_data();
    void noSelectionDoesNothing();
    void onlyTheSelectionChanges_data();
    void onlyTheSelectionChanges();
    void longSelectionsAskNothing_data();
    void longSelectionsAskNothing();

private:
    void run(const QString &entry) { trigger(entry); }
};

void TestForwarding::add_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    QTest::newRow("abc") << "abc" << "> abc";
    QTest::newRow("one<CR><LF><CR><LF>two: the empty line is marked")
        << "one\r\n\r\ntwo" << "> one\r\n> \r\n> two";
    // The trailing break is dropped together with the mark it would have received.
    QTest::newRow("one<CR><LF>two<CR><LF>: the final break goes with its mark")
        << "one\r\ntwo\r\n" << "> one\r\n> two";
    QTest::newRow("<CR><LF> alone") << "\r\n" << "> ";
    // Only the CR LF pair counts as a line break; a lone CR or LF stays inside its line.
    QTest::newRow("lone CR and LF are not line breaks") << "a\rb\nc" << "> a\rb\nc";
    QTest::newRow("#ERROR# in the selection stays") << "#ERROR#\r\nx" << "> #ERROR#\r\n> x";
    QTest::newRow("already quoted lines are quoted again") << "> a\r\n>> b" << "> > a\r\n> >> b";
}

void TestForwarding::add()
{
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    QCOMPARE(addForwardingChars(selection), expected);
}

void TestForwarding::equalStepByStepProcedure_data()
{
    QTest::addColumn<bool>("add");
    QTest::newRow("Add") << true;
    QTest::newRow("Remove") << false;
}

void TestForwarding::equalStepByStepProcedure()
{
    QFETCH(bool, add);
    // A fixed seed per row makes the 40000 random strings identical on every run, so a failure can
    // be reproduced.
    QRandomGenerator random(add ? 2707 : 2717);
    // The alphabet weights ">", spaces, tabs and CR LF so that short strings often hold marks,
    // space runs and breaks next to each other. Lengths run from 0 to 14, empty included.
    static const QString alphabet = QStringLiteral("a>>   \r\n\r\n\t");
    for (int i = 0; i < 40000; ++i) {
        QString text;
        for (int length = random.bounded(15); length > 0; --length)
            text += alphabet[random.bounded(int(alphabet.size()))];
        const QString fast = add ? addForwardingChars(text) : removeForwardingChars(text);
        const QString slow = add ? addStepByStep(text) : removeStepByStep(text);
        // Failing only on a mismatch keeps the loop free of 40000 passing comparisons. The message
        // shows the input, the one-pass result and the reference.
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3")
                                 .arg(shown(text), shown(fast), shown(slow))));
    }
}

void TestForwarding::remove_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    // The line of a lone ">" becomes empty, so the final CR LF survives and the double space
    // collapses to one.
    QTest::newRow("> one, >> two  words, >") << "> one\r\n>> two  words\r\n>"
                                            << "one\r\ntwo words\r\n";
    QTest::newRow("nested > > marks") << "> > > deep" << "deep";
    QTest::newRow("a -> b: every > goes") << "a -> b" << "a - b";
    QTest::newRow("indentation of spaces goes, of tabs stays")
        << "   spaced\r\n\ttabbed " << "spaced\r\n\ttabbed";
    QTest::newRow("only marks and spaces") << ">  > " << "";
}

void TestForwarding::remove()
{
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    QCOMPARE(removeForwardingChars(selection), expected);
}

void TestForwarding::addThenRemoveGivesTheSelectionBack_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two lines") << "one\r\ntwo" << "one\r\ntwo";
    QTest::newRow("a tab inside") << "a\tb\r\n\r\nc" << "a\tb\r\n\r\nc";
    // Adding drops a final line break, so the round trip cannot restore it.
    QTest::newRow("a final line break is lost") << "one\r\ntwo\r\n" << "one\r\ntwo";
}

void TestForwarding::addThenRemoveGivesTheSelectionBack()
{
    QFETCH(QString, selection);
    QFETCH(QString, expected);
    QCOMPARE(removeForwardingChars(addForwardingChars(selection)), expected);
}

void TestForwarding::noSelectionDoesNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Add") << "menuForward";
    QTest::newRow("Remove") << "menuRemoveForward";
}

void TestForwarding::noSelectionDoesNothing()
{
    QFETCH(QString, entry);
    box()->setText(QStringLiteral("> a\r\nb"));
    // A start with no length leaves a caret and no selection. Both entries then leave the text,
    // backupString and prompts untouched.
    box()->setSelStart(3);
    state().backupString = QStringLiteral("kept");
    run(entry);
    QCOMPARE(box()->Text(), QStringLiteral("> a\r\nb"));
    QCOMPARE(state().backupString, QStringLiteral("kept"));
    QVERIFY(m_prompts->calls.isEmpty());
}

void TestForwarding::onlyTheSelectionChanges_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    // Selection 9..16 is "one\r\ntwo". The mark is placed at the selection start even though that
    // is mid-line, and the text outside the selection is kept as it was.
    QTest::newRow("Add, from mid-line: the mark stands inside the line")
        << "menuForward" << "top\r\nsay one\r\ntwo\r\nend" << 9 << 8
        << "top\r\nsay > one\r\n> two\r\nend";
    // The selection "one\r\ntwo\r\n" loses its final break when marked, so "next" joins the last
    // marked line.
    QTest::newRow("Add, selection ending with its line break: the next line joins")
        << "menuForward" << "one\r\ntwo\r\nnext" << 0 << 10 << "> one\r\n> twonext";
    QTest::newRow("Add, everything selected") << "menuForward" << "a\r\nb" << 0 << 4
                                              << "> a\r\n> b";
    // Selection 8..23 is "> one\r\n>>  two\r\n". Removal keeps its trailing break, so the last ">
    // keep" stays on its own line.
    QTest::newRow("Remove, the middle lines")
        << "menuRemoveForward" << "> keep\r\n> one\r\n>>  two\r\n> keep" << 8 << 16
        << "> keep\r\none\r\ntwo\r\n> keep";
}

void TestForwarding::onlyTheSelectionChanges()
{
    QFETCH(QString, entry);
    QFETCH(QString, document);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    box()->setText(document);
    box()->setSelStart(selStart);
    box()->setSelLength(selLength);
    run(entry);
    QVERIFY2(m_prompts->calls.isEmpty(), "no scope prompt, no question");
    QCOMPARE(box()->Text(), expected);
    // backupString holds the whole document from before the command. The first undo restores it,
    // and the second swaps back to the changed text.
    QCOMPARE(state().backupString, document);
    QVERIFY2(state().booSaved, "a command leaves booSaved alone");
    trigger("menuUndo");
    QCOMPARE(box()->Text(), document);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), expected);
}

void TestForwarding::longSelectionsAskNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("length");
    QTest::newRow("Add, 100000") << "menuForward" << 100000;
    QTest::newRow("Add, 100001") << "menuForward" << 100001;
    QTest::newRow("Remove, 100000") << "menuRemoveForward" << 100000;
    QTest::newRow("Remove, 100001") << "menuRemoveForward" << 100001;
}

void TestForwarding::longSelectionsAskNothing()
{
    QFETCH(QString, entry);
    QFETCH(int, length);
    // Builds a selection of exactly length characters from 16-character quoted lines. For 100001,
    // 6251 repeats give 100016 characters, which are then truncated to 100001.
    QString selection = QStringLiteral("> quoted  line\r\n").repeated(length / 16 + 1);
    selection.truncate(length);
    box()->setText(QStringLiteral("top\r\n") + selection);
    // The selection starts after "top\r\n", the first 5 characters.
    box()->setSelStart(5);
    box()->setSelLength(length);
    run(entry);
    QVERIFY(m_prompts->calls.isEmpty());
    const QString changed = entry == QLatin1String("menuForward")
        ? addForwardingChars(selection)
        : removeForwardingChars(selection);
    // Guards that the command had something to change, so an untouched box could not pass the
    // comparison below.
    QVERIFY(changed != selection);
    QCOMPARE(box()->Text(), QStringLiteral("top\r\n") + changed);
}

QTEST_MAIN(TestForwarding)
#include "tst_forwarding.moc"
