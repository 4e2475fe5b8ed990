// The Tidy menu in the window: each command through the frame, from the
// empty check to the write-back, on the whole text or on a selection.

#include "commandframe.h"
#include "dehyphenate.h"
#include "htmltotext.h"
#include "rewrap.h"
#include "straighten.h"
#include "windowfixture.h"

#include <QtTest>

namespace {

const QString Reply = QStringLiteral("> one two three four five\r\n> six");
const QString Curly = QStringLiteral("\u201CQuoted\u201D \u2014 done\u2026");
const QString Split = QStringLiteral("co-\r\noperate and cooperate");
const QString Page = QStringLiteral("<p>One &amp; <a href=\"http://x.example/\">two</a></p>\r\n<p>Three</p>");

const QString RewrapCaption = QStringLiteral("Rewrap Quoted Mail");
const QString NotAValidNumber = QStringLiteral("Sorry, that is not a valid number:\r\n");

// A text longer than the size question's limit that each command changes.
QString longText(const QString &entry)
{
    const QString line = entry == QLatin1String("menuRewrap")
        ? QStringLiteral("> a b c d e f g h i j k l m n o p q r s t u v w x y z\r\n")
        : entry == QLatin1String("menuStraighten") ? QStringLiteral("\u201Cquoted\u201D text\r\n")
        : entry == QLatin1String("menuHtmlToText") ? QStringLiteral("<p>a &amp; b</p>\r\n")
                                                   : QStringLiteral("co-\r\noperate cooperate\r\n");
    QString text = line.repeated(100001 / line.size() + 1);
    text.truncate(100001);
    return text;
}

QString expectedOf(const QString &entry, const QString &text)
{
    if (entry == QLatin1String("menuRewrap"))
        return rewrapQuotedMail(text, 72).value;
    if (entry == QLatin1String("menuStraighten"))
        return straightenTypography(text);
    if (entry == QLatin1String("menuHtmlToText"))
        return htmlToText(text, false);
    return rejoinHyphenatedWords(text);
}

} // namespace

class TestTidy : public WindowFixture
{
    Q_OBJECT
private slots:
    void everyCommand_data();
    void emptyDocumentAsksNothing_data() { everyCommand_data(); }
    void emptyDocumentAsksNothing();
    void sizeQuestionBeforeTheBusyPointer_data();
    void sizeQuestionBeforeTheBusyPointer();
    void busyWhileWritingBack_data() { everyCommand_data(); }
    void busyWhileWritingBack();

    void command_data();
    void command();
    // Undo is pressed twice to show that it toggles: the first press brings back the text from
    // before the command, the second puts the tidied text back.
    void undoBringsTheTextBack();
};

void TestTidy::everyCommand_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Rewrap Quoted Mail") << "menuRewrap";
    QTest::newRow("Straighten Typography") << "menuStraighten";
    QTest::newRow("Rejoin Hyphenated Words") << "menuDehyphenate";
    QTest::newRow("Web Page to Text") << "menuHtmlToText";
}

// No text is set here, so the command meets the fixture's starting document; it must show no
// prompt and leave the undo copy in backupString as it was seeded.
void TestTidy::emptyDocumentAsksNothing()
{
    QFETCH(QString, entry);
    state().backupString = QStringLiteral("kept");
    trigger(entry);
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(state().backupString, QStringLiteral("kept"));
}

// Crosses the four Tidy entries with both answers to the size question, giving eight rows named
// like "menuRewrap, Yes".
void TestTidy::sizeQuestionBeforeTheBusyPointer_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");
    for (const char *entry : {"menuRewrap", "menuStraighten", "menuDehyphenate", "menuHtmlToText"})
        for (const char *answer : {"Yes", "No"})
            QTest::addRow("%s, %s", entry, answer) << entry << answer;
}

// The prompts are answered in the order they appear: a rewrap width, the link check for the web
// page command, and last the size question. Yes must replace the text and take the undo copy; No
// must leave both untouched.
void TestTidy::sizeQuestionBeforeTheBusyPointer()
{
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    const QString text = longText(entry);
    box()->setText(text);
    state().backupString = QStringLiteral("old copy");
    // The width is keyed by the input prompt's title; only the rewrap entry shows an input prompt
    // in the command rows.
    m_prompts->inputsByTitle[RewrapCaption] = QStringList{"72"};
    // The link check is shown before the size question, so its answer is queued first.
    if (entry == QLatin1String("menuHtmlToText"))
        m_prompts->answers << "unchecked";
    m_prompts->answers << answer;

    trigger(entry);

    // The size question has to be the last prompt shown, after any width or link prompt.
    const ScriptedPrompts::Call &asked = m_prompts->calls.last();
    QCOMPARE(asked.kind, QStringLiteral("question"));
    QCOMPARE(asked.text, commandFrame::sizeConfirmationText(text.size(), QLocale::system()));
    QVERIFY2(!asked.busy, "asked before the busy pointer");
    const bool yes = answer == QLatin1String("Yes");
    const QString expected = expectedOf(entry, text);
    // Guards the Yes branch: without a real change, "text replaced" and "text kept" could not be
    // told apart.
    QVERIFY(expected != text);
    QCOMPARE(box()->Text(), yes ? expected : text);
    QCOMPARE(state().backupString, yes ? text : QStringLiteral("old copy"));
}

void TestTidy::busyWhileWritingBack()
{
    QFETCH(QString, entry);
    // One text holds quoted lines, curly quotes and a hyphen split across a line break, so each of
    // the four commands has something to change and textChanged fires.
    box()->setText(Reply + QStringLiteral(" \u201Cco-\r\noperate\u201D"));
    m_prompts->inputsByTitle[RewrapCaption] = QStringList{"10"};
    if (entry == QLatin1String("menuHtmlToText"))
        m_prompts->answers << "checked";
    bool busy = false;
    // Records whether an override cursor is set when the box's text changes; if the signal fires
    // more than once, the last emission decides.
    connect(box(), &TextBox::textChanged, this,
            [&busy] { busy = QGuiApplication::overrideCursor() != nullptr; });
    trigger(entry);
    QVERIFY2(busy, "the busy pointer is on while the result goes in");
}

void TestTidy::command_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("answers");
    // Compared with the kind of every recorded call, so the rows also fix the order of prompts,
    // e.g. the scope prompt before the width.
    QTest::addColumn<QStringList>("kinds"); // the prompts shown, in order
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("stored"); // the undo copy was taken

    // Reply rewrapped at a width of 12: "> one two three" would be 15 characters, so each quoted
    // line holds two words.
    const QString wrapped = QStringLiteral("> one two\r\n> three four\r\n> five six");
    QTest::newRow("rewrap, 12") << "menuRewrap" << Reply << 0 << 0 << QStringList{"12"}
                                << QStringList{"input"} << "" << wrapped << true;
    // An empty answer to the width prompt counts as Cancel: no message, no change, and no undo
    // copy.
    QTest::newRow("rewrap, Cancel") << "menuRewrap" << Reply << 0 << 0 << QStringList{""}
                                    << QStringList{"input"} << "" << Reply << false;
    QTest::newRow("rewrap, 7.5: refused and named")
        << "menuRewrap" << Reply << 0 << 0 << QStringList{"7.5"}
        << QStringList{"input", "message"} << NotAValidNumber + "Number has decimal." << Reply
        << false;
    // Zero gets its own wording without the "not a valid number" prefix, and the old undo copy
    // survives.
    QTest::newRow("rewrap, 0: refused, the undo copy kept")
        << "menuRewrap" << Reply << 0 << 0 << QStringList{"0"}
        << QStringList{"input", "message"}
        << "Error: Number must be a valid integer greater than zero!" << Reply << false;
    // Characters 0 to 25 are exactly "> one two three four five", the first line without its line
    // break; only that line is rewrapped, and "> six" stays on its own line.
    QTest::newRow("rewrap, first line selected, Selected Text, 12")
        << "menuRewrap" << Reply << 0 << 25 << QStringList{"Selected Text", "12"}
        << QStringList{"scope", "input"} << ""
        << QStringLiteral("> one two\r\n> three four\r\n> five\r\n> six") << true;
    // Choosing Entire Document despite the selection gives the same result as having nothing
    // selected.
    QTest::newRow("rewrap, first line selected, Entire Document, 12")
        << "menuRewrap" << Reply << 0 << 25 << QStringList{"Entire Document", "12"}
        << QStringList{"scope", "input"} << "" << wrapped << true;

    const QString straight = QStringLiteral("\"Quoted\" -- done...");
    QTest::newRow("straighten") << "menuStraighten" << Curly << 0 << 0 << QStringList()
                                << QStringList() << "" << straight << true;
    // The 8 selected characters are the opening quote, "Quoted" and the closing quote, so the dash
    // and the ellipsis after them keep their typography.
    QTest::newRow("straighten, the quoted word selected, Selected Text")
        << "menuStraighten" << Curly << 0 << 8 << QStringList{"Selected Text"}
        << QStringList{"scope"} << ""
        << QStringLiteral("\"Quoted\" \u2014 done\u2026") << true;
    QTest::newRow("straighten, the quoted word selected, Entire Document")
        << "menuStraighten" << Curly << 0 << 8 << QStringList{"Entire Document"}
        << QStringList{"scope"} << "" << straight << true;

    // The text decides: "cooperate" stands elsewhere in it.
    const QString twice = Split + QStringLiteral("\r\nco-\r\noperate");
    // Both splits are joined because "cooperate" occurs in the text. The line break that split the
    // word moves to just after the joined word, so "co-\r\noperate and" becomes
    // "cooperate\r\nand".
    QTest::newRow("dehyphenate") << "menuDehyphenate" << twice << 0 << 0 << QStringList()
                                 << QStringList() << ""
                                 << QStringLiteral("cooperate\r\nand cooperate\r\ncooperate")
                                 << true;
    // The selection is Split alone, which holds its own "cooperate"; the second split lies outside
    // the selection and keeps its hyphen and break.
    QTest::newRow("dehyphenate, the first split selected, Selected Text")
        << "menuDehyphenate" << twice << 0 << int(Split.size()) << QStringList{"Selected Text"}
        << QStringList{"scope"} << ""
        << QStringLiteral("cooperate\r\nand cooperate\r\nco-\r\noperate") << true;

    // The entity is decoded, the link keeps only its text, and the paragraphs are set apart by a
    // blank line.
    const QString pageText = QStringLiteral("One & two\r\n\r\nThree");
    QTest::newRow("web page to text") << "menuHtmlToText" << Page << 0 << 0
                                      << QStringList{"unchecked"} << QStringList{"check"} << ""
                                      << pageText << true;
    // With the box checked, each link's address follows its text in angle brackets.
    QTest::newRow("web page to text, with link addresses")
        << "menuHtmlToText" << Page << 0 << 0 << QStringList{"checked"} << QStringList{"check"}
        << "" << QStringLiteral("One & two <http://x.example/>\r\n\r\nThree") << true;
    QTest::newRow("web page to text, Cancel")
        << "menuHtmlToText" << Page << 0 << 0 << QStringList{""} << QStringList{"check"} << ""
        << Page << false;
    // The 12 selected characters are exactly "<p>Three</p>"; only that paragraph becomes text, and
    // the mark-up before it stays as it was.
    QTest::newRow("web page to text, the second paragraph selected, Selected Text")
        << "menuHtmlToText" << Page << int(Page.indexOf(QLatin1String("<p>Three"))) << 12
        << QStringList{"Selected Text", "unchecked"} << QStringList{"scope", "check"} << ""
        << QStringLiteral("<p>One &amp; <a href=\"http://x.example/\">two</a></p>\r\nThree")
        << true;
    // The text comes out unchanged, yet the undo copy is still replaced with the document.
    QTest::newRow("dehyphenate, nothing to join: the undo copy is still taken")
        << "menuDehyphenate" << Reply << 0 << 0 << QStringList() << QStringList() << "" << Reply
        << true;
}

void TestTidy::command()
{
    QFETCH(QString, entry);
    QFETCH(QString, document);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, kinds);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QFETCH(bool, stored);
    // The undo copy and booSaved are seeded with known values so the row can show whether the
    // command changed them.
    box()->setText(document);
    select(selStart, selLength);
    state().backupString = QStringLiteral("old copy");
    state().booSaved = false;
    m_prompts->answers = answers;

    trigger(entry);

    QStringList shownKinds;
    for (const ScriptedPrompts::Call &call : m_prompts->calls) {
        shownKinds << call.kind;
        // No prompt may be recorded while the busy pointer is on.
        QVERIFY2(!call.busy, "every prompt comes before the busy pointer or after it");
        if (call.kind == QLatin1String("check")) {
            QCOMPARE(call.title, QStringLiteral("Web Page to Text"));
            QCOMPARE(call.text, QStringLiteral("Follow each link with its &address"));
            QCOMPARE(call.defaultAnswer, QStringLiteral("unchecked"));
        }
        if (call.kind == QLatin1String("input")) {
            QCOMPARE(call.title, RewrapCaption);
            QCOMPARE(call.text, QStringLiteral("Max number of characters per line:"));
            QCOMPARE(call.defaultAnswer, QStringLiteral("72"));
        }
    }
    QCOMPARE(shownKinds, kinds);
    // Message prompt texts are compared as a list: an empty row message means no message was shown
    // at all.
    QCOMPARE(m_prompts->texts("message"), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(box()->Text(), expected);
    // When the copy was taken it holds the document as it was before the command, not the result.
    QCOMPARE(state().backupString, stored ? document : QStringLiteral("old copy"));
    // booSaved was seeded false and must still be false afterwards.
    QVERIFY2(!state().booSaved, "a command leaves booSaved alone");
}

void TestTidy::undoBringsTheTextBack()
{
    box()->setText(Curly);
    trigger("menuStraighten");
    QCOMPARE(box()->Text(), QStringLiteral("\"Quoted\" -- done..."));
    trigger("menuUndo");
    QCOMPARE(box()->Text(), Curly);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), QStringLiteral("\"Quoted\" -- done..."));
}

QTEST_MAIN(TestTidy)
#include "tst_tidy.moc"
