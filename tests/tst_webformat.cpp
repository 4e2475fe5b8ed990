/*
 * Tests the Web Format and Remove Tags commands. First it checks the pure functions strRemoveTags
 * and webFormat against fixed rows and against literal reference procedures on 40000 random
 * strings each. Then it drives both menu entries through the window fixture. There it covers the
 * empty document, the scope prompt, the size question above 100000 characters, undo over a
 * selection, and prompts that fail. The references in the literal namespace work with 1-based
 * positions and restart the tag search after every removal, so a one-pass implementation can be
 * checked against them.
 */
#include "commandframe.h"
#include "frmpruner.h"
#include "modfunctions.h"
#include "shown.h"
#include "textbox.h"
#include "webformat.h"
#include "windowfixture.h"

#include <QAction>
#include <QRandomGenerator>
#include <QtTest>

#include <new>

namespace {

// A literal transcription of the tag stripper: after every removed tag the
// search for "<" starts again at the first character; and Web Format step by
// step. Kept here only, as the references the one-pass functions must equal.
namespace literal {

// Returns a 1-based position and takes a 1-based start, with 0 for not found: find("a<b", '<')
// gives indexOf 1 plus 1, which is 2, and a miss gives -1 plus 1, which is 0.
int find(const QString &text, QChar c, int from = 1)
{
    return int(text.indexOf(c, from - 1)) + 1;
}

QString strRemoveTags(const QString &text)
{
    QString copy = text;
    int lt = find(copy, u'<');
    // The '>' search starts at the '<' itself, which cannot match, so it finds the first '>' after
    // that '<'.
    int gt = lt != 0 ? find(copy, u'>', lt) : 0;
    while (lt != 0 && gt != 0) {
        // Drops everything from the '<' through the '>': for "a<b>c", lt is 2 and gt is 4, left(1)
        // is "a" and mid(4) is "c", giving "ac".
        copy = copy.left(lt - 1) + copy.mid(gt);
        // The search for '<' starts again at position 1 of the shortened text after every cut.
        lt = find(copy, u'<');
        gt = lt != 0 ? find(copy, u'>', lt) : 0;
    }
    return copy;
}

// Web Format step by step with the shared string procedures and the
// transcribed tag stripper.
QString webFormat(QString text)
{
    using namespace modFunctions;
    // Tags are stripped only when there are at least two of each bracket, so "a <b> c", with one
    // of each, keeps its tag.
    if (lngCountOccurrences(text, QStringLiteral("<")) > 1
        && lngCountOccurrences(text, QStringLiteral(">")) > 1)
        text = literal::strRemoveTags(text);
    // Only CR LF pairs become spaces; a lone CR or LF is left alone, as the "lone CR and lone LF
    // stay" row expects.
    ReplaceAll(text, QStringLiteral("\r\n"), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("\t"), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("  "), QStringLiteral(" "));
    // Leading and trailing spaces are removed one at a time, so a text of only blanks ends empty.
    while (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace literal

// Mark-up of the given length: tags, text, a line break every few tags.
QString markup(int length)
{
    // The block "<p>Some <b>bold</b> words</p>\r\n" is 31 characters long, so length / 31 + 1
    // copies always reach the length. For 50, two copies make 62 characters, cut to 50; the cut
    // may fall inside a tag.
    QString text = QStringLiteral("<p>Some <b>bold</b> words</p>\r\n").repeated(length / 31 + 1);
    text.truncate(length);
    return text;
}

// The number of random strings each reference comparison tries.
constexpr int RandomCases = 40000;

} // namespace

class TestWebFormat : public WindowFixture
{
    Q_OBJECT
private slots:
    void removeTags_data();
    void removeTags();
    void removeTagsEqualsRestartingProcedure();
    void format_data();
    void format();
    void formatEqualsStepByStepProcedure();
    void formattingTwiceEqualsOnce_data();
    void formattingTwiceEqualsOnce();

    void emptyDocumentDoesNothing_data();
    void emptyDocumentDoesNothing();
    void scope_data();
    void scope();
    void sizeConfirmationCountsTheWorkingText_data();
    void sizeConfirmationCountsTheWorkingText();
    void removeTagsNeverAsksAboutSize();
    void undoBringsTheWholeDocumentBack_data();
    void undoBringsTheWholeDocumentBack();
    void failureEndsFormatSilently_data();
    void failureEndsFormatSilently();

private:
    void run(const QString &entry) { trigger(entry); }
};

void TestWebFormat::removeTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("<p>Hello</p><CR><LF><i>World</i>: the line break stays")
        << "<p>Hello</p>\r\n<i>World</i>" << "Hello\r\nWorld";
    QTest::newRow("one<br>two") << "one<br>two" << "onetwo";
    QTest::newRow("a <b> c: one tag goes, both spaces stay") << "a <b> c" << "a  c";
    QTest::newRow("1 < 2 and 3 > 2: from < to > is a tag") << "1 < 2 and 3 > 2" << "1  2";
    QTest::newRow("x > y: no <") << "x > y" << "x > y";
    QTest::newRow("if a < b: no > after the <") << "if a < b" << "if a < b";
    // The first '>' after the first '<' closes the tag, so "<a<b>" goes as one tag and the
    // trailing "c>" has no '<' left before it.
    QTest::newRow("<a<b>c>: up to the first > after the first <") << "<a<b>c>" << "c>";
    QTest::newRow("> before every <  stays") << "a>b<c>d" << "a>bd";
    QTest::newRow("an unclosed < keeps the rest") << "<i>x</i> and <b unclosed"
                                                  << "x and <b unclosed";
    QTest::newRow("a tag across lines") << "a<span\r\nclass>b" << "ab";
    QTest::newRow("<> is a tag") << "a<>b" << "ab";
}

void TestWebFormat::removeTags()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(strRemoveTags(text), expected);
}

void TestWebFormat::removeTagsEqualsRestartingProcedure()
{
    // A fixed seed makes each run see the same strings. The brackets appear twice in the alphabet
    // so they come up more often, and lengths run from 0 to 20.
    QRandomGenerator random(2202);
    static const QString alphabet = QStringLiteral("<<>>ab \r\n");
    for (int i = 0; i < RandomCases; ++i) {
        QString text;
        const int length = random.bounded(21);
        for (int k = 0; k < length; ++k)
            text += alphabet[random.bounded(int(alphabet.size()))];
        const QString fast = strRemoveTags(text);
        const QString slow = literal::strRemoveTags(text);
        // shown renders the three strings in the failure message so the failing input can be read
        // off.
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("strRemoveTags(%1): %2, expected %3")
                                 .arg(shown(text), shown(fast), shown(slow))));
    }
}

void TestWebFormat::format_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("<p>Hello</p><CR><LF><p>World</p>") << "<p>Hello</p>\r\n<p>World</p>"
                                                      << "Hello World";
    QTest::newRow("Hello<CR><LF>World, no tags") << "Hello\r\nWorld" << "Hello World";
    // One '<' and one '>' fall short of the two of each that stripping needs, so the tag survives.
    QTest::newRow("a <b> c: one < and one >, the tag stays") << "a <b> c" << "a <b> c";
    QTest::newRow("<b>x: two > but one <, the tag stays") << "<b>x>" << "<b>x>";
    QTest::newRow("x > y <b>z</b>: two < and three >, tags go") << "x > y <b>z</b>" << "x > y z";
    QTest::newRow("a<TAB>b, three spaces, c, with spaces round it")
        << "  a\tb   c  " << "a b c";
    QTest::newRow("lone CR and lone LF stay") << "a\rb\nc" << "a\rb\nc";
    QTest::newRow("blank lines and indentation go") << "\t<h1>Title</h1>\r\n\r\n  <p>Text</p>"
                                                    << "Title Text";
    QTest::newRow("only tags and blanks") << "<p> </p>\r\n\t<br>" << "";
}

void TestWebFormat::format()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(webFormat(text), expected);
}

void TestWebFormat::formatEqualsStepByStepProcedure()
{
    QRandomGenerator random(2222);
    // The doubled space and the tab in the alphabet exercise the collapsing and trimming steps
    // alongside CR LF pairs.
    static const QString alphabet = QStringLiteral("<<>>a  \r\n\t");
    for (int i = 0; i < RandomCases; ++i) {
        QString text;
        for (int length = random.bounded(21); length > 0; --length)
            text += alphabet[random.bounded(int(alphabet.size()))];
        const QString fast = webFormat(text);
        const QString slow = literal::webFormat(text);
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("webFormat(%1): %2, expected %3")
                                 .arg(shown(text), shown(fast), shown(slow))));
    }
}

// Reuses the format rows, whose expected column is ignored here, to check that formatting is
// idempotent.
void TestWebFormat::formattingTwiceEqualsOnce_data()
{
    format_data();
}

void TestWebFormat::formattingTwiceEqualsOnce()
{
    QFETCH(QString, text);
    const QString once = webFormat(text);
    QCOMPARE(webFormat(once), once);
}

void TestWebFormat::emptyDocumentDoesNothing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Format") << "menuWebFormat";
    QTest::newRow("Remove Tags") << "menuRemoveTags";
}

void TestWebFormat::emptyDocumentDoesNothing()
{
    QFETCH(QString, entry);
    state().backupString = QStringLiteral("kept");
    run(entry);
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(state().backupString, QStringLiteral("kept"));
}

void TestWebFormat::scope_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("answer"); // scope prompt answer, empty when not asked
    QTest::addColumn<QString>("expected");
    // The document: "<h1>Top</h1>\r\n<p>Mid  one</p>\r\n<i>end</i>"; the
    // middle line "<p>Mid  one</p>" starts at 14 and has 15 characters.
    QTest::newRow("Format, nothing selected") << "menuWebFormat" << 0 << 0 << ""
                                              << "Top Mid one end";
    // Selecting all 41 characters counts as no selection, so no scope prompt is shown.
    QTest::newRow("Format, all selected") << "menuWebFormat" << 0 << 41 << ""
                                          << "Top Mid one end";
    QTest::newRow("Format, middle line, Entire Document")
        << "menuWebFormat" << 14 << 15 << "Entire Document" << "Top Mid one end";
    QTest::newRow("Format, middle line, Selected Text")
        << "menuWebFormat" << 14 << 15 << "Selected Text"
        << "<h1>Top</h1>\r\nMid one\r\n<i>end</i>";
    // The selection is "Mid  one</p>", from 17 to 29, with one '>' and no '<', so the tag stays
    // and only the double space collapses.
    QTest::newRow("Format, Mid  one</p> selected, Selected Text: one < and one >, kept")
        << "menuWebFormat" << 17 << 12 << "Selected Text"
        << "<h1>Top</h1>\r\n<p>Mid one</p>\r\n<i>end</i>";
    // The selection, from 14 to 35, ends after the 'e' of "end": it formats to "Mid one e", and
    // the untouched "nd</i>" after it completes "Mid one end</i>".
    QTest::newRow("Format, middle line and more, Selected Text")
        << "menuWebFormat" << 14 << 21 << "Selected Text"
        << "<h1>Top</h1>\r\nMid one end</i>";
    // Remove Tags keeps line breaks and the double space; only the tags go.
    QTest::newRow("Remove Tags, nothing selected")
        << "menuRemoveTags" << 0 << 0 << "" << "Top\r\nMid  one\r\nend";
    QTest::newRow("Remove Tags, middle line, Entire Document")
        << "menuRemoveTags" << 14 << 15 << "Entire Document" << "Top\r\nMid  one\r\nend";
    QTest::newRow("Remove Tags, middle line, Selected Text")
        << "menuRemoveTags" << 14 << 15 << "Selected Text"
        << "<h1>Top</h1>\r\nMid  one\r\n<i>end</i>";
}

void TestWebFormat::scope()
{
    QFETCH(QString, entry);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    const QString document = QStringLiteral("<h1>Top</h1>\r\n<p>Mid  one</p>\r\n<i>end</i>");
    // Guards the offsets used by the scope rows against a change to the document.
    QCOMPARE(document.size(), 41);
    box()->setText(document);
    box()->setSelStart(selStart);
    box()->setSelLength(selLength);
    if (!answer.isEmpty())
        m_prompts->answers << answer;

    run(entry);

    QCOMPARE(m_prompts->texts("scope").size(), answer.isEmpty() ? 0 : 1);
    // The scope prompt, when shown, is the only prompt: no size question for a 41-character text.
    QCOMPARE(m_prompts->calls.size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(box()->Text(), expected);
    QCOMPARE(state().backupString, document);
    // booSaved is not set here, so it must keep the fixture's value, which this check expects to
    // be true.
    QVERIFY2(state().booSaved, "a command leaves booSaved alone");
}

// The 100000-character limit applies to the text being formatted; with a selection, that is the
// selection rather than the longer document.
void TestWebFormat::sizeConfirmationCountsTheWorkingText_data()
{
    QTest::addColumn<int>("length");       // of the working text
    QTest::addColumn<bool>("selection");   // the working text is a selection
    QTest::addColumn<QString>("answer");   // to the size question, empty when not asked
    QTest::addColumn<bool>("formatted");
    QTest::newRow("whole text of 100000: no question") << 100000 << false << "" << true;
    QTest::newRow("whole text of 100001, Yes") << 100001 << false << "Yes" << true;
    QTest::newRow("whole text of 100001, No") << 100001 << false << "No" << false;
    QTest::newRow("selection of 100000 in a longer text: no question")
        << 100000 << true << "" << true;
    QTest::newRow("selection of 100001 in a longer text, Yes") << 100001 << true << "Yes" << true;
}

void TestWebFormat::sizeConfirmationCountsTheWorkingText()
{
    QFETCH(int, length);
    QFETCH(bool, selection);
    QFETCH(QString, answer);
    QFETCH(bool, formatted);
    const QString working = markup(length);
    const QString before = QStringLiteral("before\r\n");
    const QString document = selection ? before + working + QStringLiteral("\r\nafter") : working;
    box()->setText(document);
    state().backupString = QStringLiteral("old copy");
    if (selection) {
        // The selection starts right after "before\r\n", at 8, and covers exactly the generated
        // mark-up.
        box()->setSelStart(int(before.size()));
        box()->setSelLength(length);
        // The scope prompt comes before the size question, so its answer is queued first.
        m_prompts->answers << QStringLiteral("Selected Text");
    }
    if (!answer.isEmpty())
        m_prompts->answers << answer;

    run(QStringLiteral("menuWebFormat"));

    const QStringList questions = m_prompts->texts("question");
    if (answer.isEmpty()) {
        QVERIFY(questions.isEmpty());
    } else {
        QCOMPARE(questions,
                 QStringList{commandFrame::sizeConfirmationText(length, QLocale::system())});
        QVERIFY2(!m_prompts->calls.last().busy, "asked before the busy pointer");
    }
    // The expected result formats the working text alone and splices it back between the unchanged
    // surroundings.
    const QString result = selection ? before + webFormat(working) + QStringLiteral("\r\nafter")
                                     : webFormat(working);
    QVERIFY(result != document);
    QCOMPARE(box()->Text(), formatted ? result : document);
    QCOMPARE(state().backupString, formatted ? document : QStringLiteral("old copy"));
}

// Remove Tags shows no prompt even above the limit that makes Web Format ask.
void TestWebFormat::removeTagsNeverAsksAboutSize()
{
    const QString document = markup(100001);
    box()->setText(document);
    run(QStringLiteral("menuRemoveTags"));
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(box()->Text(), strRemoveTags(document));
    QVERIFY(box()->Text().size() < document.size());
}

void TestWebFormat::undoBringsTheWholeDocumentBack_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Format") << "menuWebFormat" << "a <b>x</b>\r\nb y c";
    QTest::newRow("Remove Tags") << "menuRemoveTags" << "a <b>x</b>\r\nb y\r\nc";
}

void TestWebFormat::undoBringsTheWholeDocumentBack()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    // "a <b>x</b>\r\n" is 12 characters, so the selection from 12 covers the second and third
    // lines.
    const QString document = QStringLiteral("a <b>x</b>\r\nb <i>y</i>\r\n<u>c</u>");
    box()->setText(document);
    // From the second line to the end.
    box()->setSelStart(12);
    box()->setSelLength(int(document.size()) - 12);
    m_prompts->answers << QStringLiteral("Selected Text");
    run(entry);
    QCOMPARE(box()->Text(), expected);
    QCOMPARE(state().backupString, document);
    // Undo brings back the whole document, though only the selection changed; a second undo puts
    // the result back.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), document);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), expected);
}

void TestWebFormat::failureEndsFormatSilently_data()
{
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("length");
    // Five selected characters of 50 make the scope prompt appear; 100001 characters with nothing
    // selected make the size question appear.
    QTest::newRow("at the scope prompt") << "scope" << 5 << 50;
    QTest::newRow("at the size question") << "question" << 0 << 100001;
}

void TestWebFormat::failureEndsFormatSilently()
{
    QFETCH(QString, failAt);
    QFETCH(int, selLength);
    QFETCH(int, length);
    const QString document = markup(length);
    box()->setText(document);
    box()->setSelLength(selLength);
    state().backupString = QStringLiteral("old copy");
    // Makes the prompt of the named kind fail: Web Format must then end with no call recorded, the
    // text unchanged and the old undo copy still there.
    m_prompts->failAt = failAt;
    run(QStringLiteral("menuWebFormat"));
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(box()->Text(), document);
    QCOMPARE(state().backupString, QStringLiteral("old copy"));
}

QTEST_MAIN(TestWebFormat)
#include "tst_webformat.moc"
