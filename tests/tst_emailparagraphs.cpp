/*
 * Tests the E-mail Paragraphs command in two layers: emailParagraphs called directly from a data
 * table, and the menu action run in the WindowFixture window with ScriptedPrompts answering each
 * dialog in queue order. The expected strings show the rule: quote markers, line breaks and
 * doubled blanks are cleaned as in E-mail Format, the result is split at the separator, and each
 * paragraph starts with a tab and is joined to the next by CR LF. When the separator is absent the
 * command gives the E-mail Format result instead. Texts over 100000 characters also get a size
 * question after the separator prompt.
 */
#include "commandframe.h"
#include "emailformat.h"
#include "emailparagraphs.h"
#include "frmpruner.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QtTest>

namespace {

const QString Backslash = QStringLiteral("\\");
// The two spaces in "Second  para." become one, and no blank is kept after the backslash, which
// gives the two tab-led paragraphs of MailInParagraphs.
const QString Mail = QStringLiteral("> First line\r\n> continues.\\\r\n> Second  para.");
const QString MailInParagraphs = QStringLiteral("\tFirst line continues.\r\n\tSecond para.");

// Quoted mail whose paragraphs end with a backslash, of the given length.
QString quotedParagraphs(int length)
{
    // The pattern is 38 characters, so length / 36 + 1 copies always reach length. For 100001 that
    // is 2778 copies, 105564 characters, cut back to 100001, possibly in mid-line.
    QString text = QStringLiteral("> Dear all,\r\n>> the\tmeeting  moves.\\\r\n")
                       .repeated(length / 36 + 1);
    text.truncate(length);
    return text;
}

} // namespace

class TestEmailParagraphs : public WindowFixture
{
    Q_OBJECT
private slots:
    void paragraphs_data();
    void paragraphs();

    void emptyDocumentDoesNothing();
    void command_data();
    void command();
    void sizeConfirmationAfterThePrompt_data();
    void sizeConfirmationAfterThePrompt();
    void undoBringsTheMailBack();
    void ctrlERunsTheCommand();

private:
    void run() { trigger("menuEmailParagraphs"); }
};

void TestEmailParagraphs::paragraphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quoted lines, a separator, two spaces") << Mail << "\\" << MailInParagraphs;
    // A separator at the very end leaves no empty paragraph behind it; the next row shows that
    // only one trailing break is dropped.
    QTest::newRow("a\\: no empty last paragraph") << "a\\" << "\\" << "\ta";
    QTest::newRow("a\\\\: only one trailing break goes") << "a\\\\" << "\\" << "\ta\r\n\t";
    QTest::newRow("\\a: a first line of only a tab") << "\\a" << "\\" << "\t\r\n\ta";
    QTest::newRow("a\\\\b: an empty paragraph") << "a\\\\b" << "\\" << "\ta\r\n\t\r\n\tb";
    QTest::newRow("C:\\dir: split inside a path") << "C:\\dir" << "\\" << "\tC:\r\n\tdir";
    QTest::newRow("nested quotes and a blank quoted line")
        << ">> a\r\n>\r\n> b \\ c" << "\\" << "\ta b\r\n\tc";
    // Cleaning comes before the search: a > is removed and a tab or CR LF becomes a space, so the
    // separator can match only what is left.
    QTest::newRow("a>|b, separator >|: the > is gone before the match")
        << "a>|b" << ">|" << "\ta|b";
    QTest::newRow("a<TAB>b, separator tab: gone before the match") << "a\tb" << "\t" << "\ta b";
    QTest::newRow("a<CR><LF>b, separator space: matches the former line break")
        << "a\r\nb" << " " << "\ta\r\n\tb";
    // Only the exact-case END splits; the lower-case end stays inside the second paragraph.
    QTest::newRow("oneENDtwo end: case-sensitive") << "oneENDtwo end" << "END"
                                                   << "\tone\r\n\ttwo end";
    // A LF without a CR is not treated as a line break and stays inside the paragraph.
    QTest::newRow("a lone LF stays") << "a\nb\\c" << "\\" << "\ta\nb\r\n\tc";
}

void TestEmailParagraphs::paragraphs()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(emailParagraphs(text, separator), expected);
}

void TestEmailParagraphs::emptyDocumentDoesNothing()
{
    // With the document empty the command stops before any prompt, so the undo copy set here must
    // survive.
    state().backupString = QStringLiteral("kept");
    run();
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(state().backupString, QStringLiteral("kept"));
}

void TestEmailParagraphs::command_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("stored"); // the undo copy was taken
    // An empty answer stands for Cancel: the text stays and the undo copy is not replaced.
    QTest::newRow("Cancel") << "" << Mail << false;
    QTest::newRow("\\") << "\\" << MailInParagraphs << true;
    QTest::newRow("| absent: E-mail Format runs")
        << "|" << "First line continues.\\ Second para." << true;
    // The separator search is case-sensitive, so FIRST is not found even though First is, and the
    // command falls back to E-mail Format.
    QTest::newRow("FIRST absent, first present: E-mail Format runs")
        << "FIRST" << "First line continues.\\ Second para." << true;
}

void TestEmailParagraphs::command()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QFETCH(bool, stored);
    box()->setText(Mail);
    // A selection plays no part: no scope prompt, the whole text changes.
    box()->setSelStart(2);
    box()->setSelLength(5);
    state().backupString = QStringLiteral("old copy");
    m_prompts->answers << answer;

    run();

    // Exactly one prompt is shown, an input proposing a backslash.
    QCOMPARE(m_prompts->calls.size(), 1);
    const ScriptedPrompts::Call &call = m_prompts->calls.first();
    QCOMPARE(call.kind, QStringLiteral("input"));
    QCOMPARE(call.title, QStringLiteral("Pruner"));
    QCOMPARE(call.text, QStringLiteral("String to separate paragraphs:"));
    QCOMPARE(call.defaultAnswer, Backslash);
    QCOMPARE(box()->Text(), expected);
    // The undo copy becomes the text from before the command only when the command changed the
    // text.
    QCOMPARE(state().backupString, stored ? Mail : QStringLiteral("old copy"));
    QVERIFY2(state().booSaved, "a command leaves booSaved alone");
}

void TestEmailParagraphs::sizeConfirmationAfterThePrompt_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("separator"); // in the text: backslash; absent: |
    QTest::addColumn<QString>("answer");    // to the size question, empty when not asked
    QTest::addColumn<bool>("changed");
    // 100000 characters is still within the limit; one more brings the question.
    QTest::newRow("100000: no question") << 100000 << "\\" << "" << true;
    QTest::newRow("100001, Yes") << 100001 << "\\" << "Yes" << true;
    QTest::newRow("100001, No") << 100001 << "\\" << "No" << false;
    // Without the separator, the fallback to E-mail Format asks its own size question, and that
    // answer decides the outcome.
    QTest::newRow("100001 without |, E-mail Format's own question, No")
        << 100001 << "|" << "No" << false;
    QTest::newRow("100001 without |, E-mail Format's own question, Yes")
        << 100001 << "|" << "Yes" << true;
}

void TestEmailParagraphs::sizeConfirmationAfterThePrompt()
{
    QFETCH(int, length);
    QFETCH(QString, separator);
    QFETCH(QString, answer);
    QFETCH(bool, changed);
    const QString text = quotedParagraphs(length);
    box()->setText(text);
    state().backupString = QStringLiteral("old copy");
    m_prompts->answers << separator;
    if (!answer.isEmpty())
        m_prompts->answers << answer;

    run();

    QStringList shownKinds;
    for (const ScriptedPrompts::Call &call : m_prompts->calls)
        shownKinds << call.kind;
    // When the size question is asked, it must come after the separator prompt.
    const QStringList kinds = answer.isEmpty() ? QStringList{"input"}
                                               : QStringList{"input", "question"};
    QCOMPARE(shownKinds, kinds);
    if (!answer.isEmpty()) {
        QCOMPARE(m_prompts->calls.last().text,
                 commandFrame::sizeConfirmationText(length, QLocale::system()));
        QVERIFY2(!m_prompts->calls.last().busy, "asked before the busy pointer");
    }
    // Only the paragraph output starts with a tab, so the next check confirms which of the two
    // paths each row exercises.
    const QString result = text.contains(separator) ? emailParagraphs(text, separator)
                                                    : emailFormat(text);
    QVERIFY(result.startsWith(QLatin1Char('\t')) == (separator == Backslash));
    QCOMPARE(box()->Text(), changed ? result : text);
    QCOMPARE(state().backupString, changed ? text : QStringLiteral("old copy"));
}

void TestEmailParagraphs::undoBringsTheMailBack()
{
    box()->setText(Mail);
    m_prompts->answers << Backslash;
    run();
    QCOMPARE(box()->Text(), MailInParagraphs);
    // Undo swaps the text with the undo copy, so a second Undo brings the command's result back.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), Mail);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), MailInParagraphs);
}

void TestEmailParagraphs::ctrlERunsTheCommand()
{
    box()->setText(Mail);
    m_prompts->answers << Backslash;
    // Ctrl+E sent to the text box runs the same command.
    QTest::keyClick(box(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(box()->Text(), MailInParagraphs);
}

QTEST_MAIN(TestEmailParagraphs)
#include "tst_emailparagraphs.moc"
