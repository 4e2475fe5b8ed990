/*
 * Checks the web-page paragraph conversion both as a pure function and as the menu command that
 * applies it to the edit box. The function is held to table rows and, together with the e-mail
 * variant, to stepByStep over random strings. The command tests go through the window fixture:
 * each sets the box text and selection, queues answers in m_prompts, calls run, then compares the
 * recorded prompt kinds, the box text and state().backupString. That string holds the undo copy
 * and is preset to a sentinel, so a missing copy shows.
 */
#include "commandframe.h"
#include "emailparagraphs.h"
#include "frmpruner.h"
#include "modfunctions.h"
#include "shown.h"
#include "textbox.h"
#include "webformat.h"
#include "webparagraphs.h"
#include "windowfixture.h"

#include <QAction>
#include <QRandomGenerator>
#include <QtTest>

#include <new>

namespace {

// The default separator; the command's input prompt must offer it as its default answer.
const QString Backslash = QStringLiteral("\\");

// Head, a middle line holding the separator, tail; the middle line starts at
// 6 and has 25 characters.
const QString Page = QStringLiteral("Head\r\nOne <b>a</b>\\Two <i>b</i>\r\nTail");
constexpr int MiddleStart = 6, MiddleLength = 25;

// Mark-up paragraphs ended by backslashes (or by `separator`), of the given
// length.
QString markedParagraphs(int length, const QString &separator = Backslash)
{
    // Each unit is 28 characters plus the separator, so length / 28 + 1 units always reach
    // `length` before the cut: for 100001 that is 3572 units of 29, or 103588 characters,
    // truncated to 100001, which may end inside a tag.
    QString text = (QStringLiteral("Some <b>web</b>\r\ntext  here.") + separator)
                       .repeated(length / 28 + 1);
    text.truncate(length);
    return text;
}

// The paragraph steps one by one, each with the shared string procedures.
// Kept here only, as the reference the fused passes must equal.
QString stepByStep(QString text, const QString &separator, bool mail)
{
    using namespace modFunctions;
    const QString crLf = QStringLiteral("\r\n");
    const QString paragraphBreak = QStringLiteral("\r\n\t");
    // E-mail text only loses every '>'. Web text loses its tags only when both '<' and '>' occur
    // with neither first found at index 0: indexOf gives -1 when absent and 0 at the start, so '+
    // 1 >= 2' means found past the first character.
    if (mail)
        RemoveAll(text, QStringLiteral(">"));
    else if (text.indexOf(QLatin1Char('<')) + 1 >= 2 && text.indexOf(QLatin1Char('>')) + 1 >= 2)
        text = strRemoveTags(text);
    // Whitespace is normalized before the split, so a separator of CR LF, a tab or two spaces has
    // already become spaces and may no longer match, as the paragraphs rows expect.
    ReplaceAll(text, crLf, QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("\t"), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("  "), QStringLiteral(" "));
    // Each separator becomes a line break plus the tab that indents the next paragraph.
    ReplaceAll(text, separator, paragraphBreak);
    ReplaceAll(text, QStringLiteral(" ") + crLf, crLf);
    ReplaceAll(text, paragraphBreak + QStringLiteral(" "), paragraphBreak);
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // The first paragraph gets its tab here, as the others got theirs from the break.
    text = QStringLiteral("\t") + text;
    // Only one trailing break is cut: One followed by two separators is tab, One, break, break
    // before the cut and keeps one break after it.
    if (text.endsWith(paragraphBreak))
        text.chop(3);
    return text;
}

} // namespace

// QtTest runs the slots in declaration order; the fixture supplies box(), state(), trigger and the
// scripted prompts in m_prompts.
class TestWebParagraphs : public WindowFixture
{
    Q_OBJECT
private slots:
    void paragraphs_data();
    void paragraphs();
    void paragraphsEqualStepByStepProcedure_data();
    void paragraphsEqualStepByStepProcedure();

    void emptyDocumentDoesNothing();
    void command_data();
    void command();
    void sizeConfirmationAfterThePrompt_data();
    void sizeConfirmationAfterThePrompt();
    void undoBringsTheWholeDocumentBack();
    void ctrlWRunsTheCommand();
    void failureEndsTheCommandSilently();

private:
    // Starts the command the way its menu entry does, by the action's object name.
    void run() { trigger("menuWebParagraphs"); }
};

// Each row name gives the input and the behavior it pins down: the tag rule, the order of the
// whitespace steps, or the trailing-break cut.
void TestWebParagraphs::paragraphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("First para.\\Second para.") << "First para.\\Second para." << "\\"
                                               << "\tFirst para.\r\n\tSecond para.";
    QTest::newRow("One \\ two: the spaces round the separator go") << "One \\ two" << "\\"
                                                                   << "\tOne\r\n\ttwo";
    QTest::newRow("lines, a separator, an indented line")
        << "line one\r\nline two \\ next\r\n  para" << "\\"
        << "\tline one line two\r\n\tnext para";
    QTest::newRow("One\\: the trailing break goes") << "One\\" << "\\" << "\tOne";
    QTest::newRow("One\\, space: also after spaces") << "One\\ " << "\\" << "\tOne";
    QTest::newRow("One\\\\: only one trailing break goes") << "One\\\\" << "\\"
                                                           << "\tOne\r\n\t";
    QTest::newRow("\\One: a first line of only a tab") << "\\One" << "\\" << "\t\r\n\tOne";
    QTest::newRow("A\\\\B: an empty paragraph") << "A\\\\B" << "\\" << "\tA\r\n\t\r\n\tB";
    QTest::newRow("Hi <b>x</b>\\y: tags go") << "Hi <b>x</b>\\y" << "\\" << "\tHi x\r\n\ty";
    // A first '<' at index 0 keeps every tag, the later ones too.
    QTest::newRow("<p>Hi</p>\\<p>There</p>: begins with <, tags stay")
        << "<p>Hi</p>\\<p>There</p>" << "\\" << "\t<p>Hi</p>\r\n\t<p>There</p>";
    QTest::newRow(">a<b>\\c: begins with >, tags stay") << ">a<b>\\c" << "\\"
                                                        << "\t>a<b>\r\n\tc";
    // The removed tag leaves "a  c", whose two spaces collapse to one.
    QTest::newRow("a <b> c\\d: a single tag goes, unlike in Format")
        << "a <b> c\\d" << "\\" << "\ta c\r\n\td";
    // Tag removal runs before the split, so a separator only inside a tag vanishes with it and one
    // paragraph remains.
    QTest::newRow("x <a\\b> y: the separator only in a tag") << "x <a\\b> y" << "\\"
                                                             << "\tx y";
    // The CR LF has become a space by the time the space separator is matched.
    QTest::newRow("a<CR><LF>b, separator space: matches the former line break")
        << "a\r\nb" << " " << "\ta\r\n\tb";
    QTest::newRow("a, two spaces, b, separator two spaces: collapsed away")
        << "a  b" << "  " << "\ta b";
    QTest::newRow("a<TAB>b, separator tab: gone before the match") << "a\tb" << "\t"
                                                                    << "\ta b";
    QTest::newRow("a<CR>b, separator CR: inside its own replacement")
        << "a\rb" << "\r" << "\ta\r\n\tb";
    QTest::newRow("oneENDtwo end three: case-sensitive") << "oneENDtwo end three" << "END"
                                                         << "\tone\r\n\ttwo end three";
}

void TestWebParagraphs::paragraphs()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(webParagraphs(text, separator), expected);
}

void TestWebParagraphs::paragraphsEqualStepByStepProcedure_data()
{
    QTest::addColumn<bool>("mail");
    QTest::newRow("Web Page Paragraphs") << false;
    QTest::newRow("E-mail Paragraphs") << true;
}

// Fixed seeds per row keep any failure reproducible; the reference and the fused function must
// agree on every one of the 40000 cases.
void TestWebParagraphs::paragraphsEqualStepByStepProcedure()
{
    QFETCH(bool, mail);
    QRandomGenerator random(mail ? 2603 : 2303);
    // Spaces appear three times so runs of blanks are common, beside the line-break, tag and
    // separator characters.
    static const QString alphabet = QStringLiteral("a   \r\n\t><\\");
    const auto randomString = [&](int maxLength) {
        QString s;
        for (int length = random.bounded(maxLength + 1); length > 0; --length)
            s += alphabet[random.bounded(int(alphabet.size()))];
        return s;
    };
    for (int i = 0; i < 40000; ++i) {
        const QString text = randomString(16);
        QString separator;
        // Two times in three a non-empty text lends a separator of 1 to 3 characters cut from it,
        // so the split path runs often; for a 2-character text the length is 1 or 2 and the start
        // lies between 0 and the size minus that length.
        if (text.size() >= 1 && random.bounded(3) > 0) {
            // Mostly a piece of the text, so that it occurs.
            const int length = 1 + random.bounded(std::min(3, int(text.size())));
            separator = text.mid(random.bounded(int(text.size()) - length + 1), length);
        }
        // Otherwise random strings of up to 3 characters are drawn until one is not empty, so no
        // case uses an empty separator.
        while (separator.isEmpty())
            separator = randomString(3);
        const QString fast = mail ? emailParagraphs(text, separator)
                                  : webParagraphs(text, separator);
        const QString slow = stepByStep(text, separator, mail);
        // Stops at the first mismatch, printing both inputs and both results through shown.
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, expected %4")
                                 .arg(shown(text), shown(separator), shown(fast), shown(slow))));
    }
}

// With the box left empty the command must stop before any prompt and leave the undo copy
// untouched.
void TestWebParagraphs::emptyDocumentDoesNothing()
{
    state().backupString = QStringLiteral("kept");
    run();
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(state().backupString, QStringLiteral("kept"));
}

// An empty answer stands for Cancel, and a selection adds the scope question first. When the
// separator is absent from the text worked on, Format runs instead and, with a selection, asks its
// own scope question.
void TestWebParagraphs::command_data()
{
    QTest::addColumn<bool>("middleSelected");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("kinds"); // the prompts shown, in order
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("stored");        // the undo copy was taken

    QTest::newRow("nothing selected, Cancel") << false << QStringList{""} << QStringList{"input"}
                                              << Page << false;
    // Traced: the tags go, CR LF pairs become spaces giving "Head One a\Two b Tail", the backslash
    // becomes a break and tab, and a tab is put in front.
    QTest::newRow("nothing selected, \\")
        << false << QStringList{"\\"} << QStringList{"input"}
        << "\tHead One a\r\n\tTwo b Tail" << true;
    QTest::newRow("middle selected, Entire Document, \\")
        << true << QStringList{"Entire Document", "\\"} << QStringList{"scope", "input"}
        << "\tHead One a\r\n\tTwo b Tail" << true;
    // Only the middle line is rebuilt; the Head and Tail lines and their CR LF pairs stay as they
    // were.
    QTest::newRow("middle selected, Selected Text, \\")
        << true << QStringList{"Selected Text", "\\"} << QStringList{"scope", "input"}
        << "Head\r\n\tOne a\r\n\tTwo b\r\nTail" << true;
    QTest::newRow("middle selected, Selected Text, Cancel")
        << true << QStringList{"Selected Text", ""} << QStringList{"scope", "input"}
        << Page << false;
    // Format's output has no tabs and keeps the backslash, which shows that the fallback ran.
    QTest::newRow("nothing selected, | absent: Format runs")
        << false << QStringList{"|"} << QStringList{"input"} << "Head One a\\Two b Tail" << true;
    QTest::newRow("middle selected, | absent: Format asks again, Selected Text")
        << true << QStringList{"Selected Text", "|", "Selected Text"}
        << QStringList{"scope", "input", "scope"} << "Head\r\nOne a\\Two b\r\nTail" << true;
    // Head occurs only outside the selection, so it counts as absent; answering Entire Document
    // then formats the whole page.
    QTest::newRow("middle selected, Head only outside it: Format asks again, Entire Document")
        << true << QStringList{"Selected Text", "Head", "Entire Document"}
        << QStringList{"scope", "input", "scope"} << "Head One a\\Two b Tail" << true;
}

void TestWebParagraphs::command()
{
    QFETCH(bool, middleSelected);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, kinds);
    QFETCH(QString, expected);
    QFETCH(bool, stored);
    box()->setText(Page);
    if (middleSelected) {
        box()->setSelStart(MiddleStart);
        box()->setSelLength(MiddleLength);
        // Confirms that the constants pick out exactly the middle line.
        QCOMPARE(box()->SelText(), QStringLiteral("One <b>a</b>\\Two <i>b</i>"));
    }
    // A sentinel: afterwards it equals Page only if the command took its undo copy.
    state().backupString = QStringLiteral("old copy");
    m_prompts->answers = answers;

    run();

    QStringList shownKinds;
    for (const ScriptedPrompts::Call &call : m_prompts->calls) {
        shownKinds << call.kind;
        // Only the input prompt's title, text and default answer are fixed; the scope and size
        // prompts are checked by kind alone.
        if (call.kind == QLatin1String("input")) {
            QCOMPARE(call.title, QStringLiteral("Pruner"));
            QCOMPARE(call.text, QStringLiteral("String to separate paragraphs:"));
            QCOMPARE(call.defaultAnswer, Backslash);
        }
    }
    QCOMPARE(shownKinds, kinds);
    QCOMPARE(box()->Text(), expected);
    QCOMPARE(state().backupString, stored ? Page : QStringLiteral("old copy"));
    QVERIFY2(state().booSaved, "a command leaves booSaved alone");
}

// 100000 characters run without asking; one more brings the size question after the separator
// prompt.
void TestWebParagraphs::sizeConfirmationAfterThePrompt_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("separator"); // in the text: backslash; absent: |
    QTest::addColumn<QString>("answer");    // to the size question, empty when not asked
    QTest::addColumn<bool>("changed");
    QTest::newRow("100000: no question") << 100000 << "\\" << "" << true;
    QTest::newRow("100001, Yes") << 100001 << "\\" << "Yes" << true;
    QTest::newRow("100001, No") << 100001 << "\\" << "No" << false;
    // With | absent Format runs and asks the same question itself.
    QTest::newRow("100001 without |, Format's own question, Yes") << 100001 << "|" << "Yes"
                                                                  << true;
}

void TestWebParagraphs::sizeConfirmationAfterThePrompt()
{
    QFETCH(int, length);
    QFETCH(QString, separator);
    QFETCH(QString, answer);
    QFETCH(bool, changed);
    const QString text = markedParagraphs(length);
    box()->setText(text);
    state().backupString = QStringLiteral("old copy");
    m_prompts->answers << separator;
    if (!answer.isEmpty())
        m_prompts->answers << answer;

    run();

    QStringList shownKinds;
    for (const ScriptedPrompts::Call &call : m_prompts->calls)
        shownKinds << call.kind;
    const QStringList kinds = answer.isEmpty() ? QStringList{"input"}
                                               : QStringList{"input", "question"};
    QCOMPARE(shownKinds, kinds);
    if (!answer.isEmpty()) {
        // The question text must be commandFrame::sizeConfirmationText for the document's length
        // in the system locale.
        QCOMPARE(m_prompts->calls.last().text,
                 commandFrame::sizeConfirmationText(length, QLocale::system()));
        QVERIFY2(!m_prompts->calls.last().busy, "asked before the busy pointer");
    }
    // The expected text comes from the same functions the command picks: the paragraph split when
    // the separator occurs, Format otherwise.
    const QString result = text.contains(separator) ? webParagraphs(text, separator)
                                                    : webFormat(text);
    // Guards the rows themselves: only backslash rows may give a tab-led result, so each row
    // really reaches the path it names.
    QVERIFY(result.startsWith(QLatin1Char('\t')) == (separator == Backslash));
    QCOMPARE(box()->Text(), changed ? result : text);
    // A No leaves both the box and the sentinel undo copy untouched.
    QCOMPARE(state().backupString, changed ? text : QStringLiteral("old copy"));
}

void TestWebParagraphs::undoBringsTheWholeDocumentBack()
{
    box()->setText(Page);
    box()->setSelStart(MiddleStart);
    box()->setSelLength(MiddleLength);
    m_prompts->answers << QStringLiteral("Selected Text") << Backslash;
    run();
    const QString changed = QStringLiteral("Head\r\n\tOne a\r\n\tTwo b\r\nTail");
    QCOMPARE(box()->Text(), changed);
    // Undo swaps in the whole copied page, not just the selection, and a second undo swaps the
    // changed text back.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), Page);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), changed);
}

void TestWebParagraphs::ctrlWRunsTheCommand()
{
    box()->setText(QStringLiteral("a\\b"));
    m_prompts->answers << Backslash;
    // The shortcut arrives as a key click on the box, not through trigger.
    QTest::keyClick(box(), Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(box()->Text(), QStringLiteral("\ta\r\n\tb"));
}

void TestWebParagraphs::failureEndsTheCommandSilently()
{
    const QString text = markedParagraphs(100001);
    box()->setText(text);
    m_prompts->answers << Backslash;
    // The scripted size question fails; the command must then end with only the input call
    // recorded, the text unchanged and no undo copy taken.
    m_prompts->failAt = QStringLiteral("question");
    run();
    QCOMPARE(m_prompts->calls.size(), 1);
    QCOMPARE(box()->Text(), text);
    QCOMPARE(state().backupString, QString());
}

QTEST_MAIN(TestWebParagraphs)
#include "tst_webparagraphs.moc"
