/*
 * Checks the line-length command: reading the typed maximum, finding the first word longer than a
 * line, refusing texts, wrapping, and the whole command as run through the window with scripted
 * answers. The `literal` functions restart every search from scratch and rebuild the string at
 * each break. Random texts check that `lngHasOversizedWord` and `wrapLines` give the same answers
 * as those slow versions. The window tests then check the order of prompts, the hourglass, the
 * undo copy and each way of starting the command.
 */
#include "commandframe.h"
#include "frmpruner.h"
#include "linelength.h"
#include "shown.h"
#include "textbox.h"
#include "windowfixture.h"

#include <QAction>
#include <QRandomGenerator>
#include <QToolButton>
#include <QtTest>

#include <optional>

namespace {

// The line break pair: only CR followed by LF separates words or ends a line; a lone CR or LF
// counts as an ordinary character.
const QString CRLF = QStringLiteral("\r\n");
// Shown for a maximum that was read as a number but is zero or negative.
const QString GreaterThanZero =
    QStringLiteral("Error: Number must be a valid integer greater than zero!");
// Prefix of every reading refusal; the reason and a full stop follow it.
const QString NotAValidNumber = QStringLiteral("Sorry, that is not a valid number:\r\n");
// Prefix of the word check refusal; the word's first `maximum` characters and "..." follow it.
const QString WordTooBig = QStringLiteral("Error: Text contains a word that is too big:\r\n");

// A literal transcription of the restart-from-the-start word check and
// wrapping: every search begins again at its starting position, and every
// break rebuilds the text. Kept here only, as the reference the one-pass
// functions must equal.
namespace literal {

// A 1-based search that returns 0 when nothing is found, with `from` also 1-based. For example, a
// space in "ab cd" gives indexOf 2, so it returns 3.
int find(const QString &text, const QString &target, int from = 1)
{
    return int(text.indexOf(target, from - 1)) + 1;
}

// Returns the 1-based start of the first word longer than `maximum`, or -1. Words are split only
// by spaces and CRLF pairs. For "hello world" with 4, the space is at 6, the word spans 6 - 1 = 5
// > 4, so it returns 1.
int lngHasOversizedWord(const QString &text, int maximum)
{
    int pos = 1;
    for (;;) {
        const int sp = find(text, QStringLiteral(" "), pos);
        const int cr = find(text, CRLF, pos);
        if (sp != 0 || cr != 0) {
            // When only one separator was found the other is 0, so max picks the one found; when
            // both were found the nearer one ends the word.
            const int end = sp != 0 && cr != 0 ? std::min(sp, cr) : std::max(sp, cr);
            // end - pos is the word's length, since end is the separator's own position.
            if (end - pos > maximum)
                return pos;
        }
        // A space and a CRLF can never start at the same position, so this falls through to break
        // only when neither was found. A space is skipped by one character, a pair by two.
        if (sp != 0 && (cr == 0 || sp < cr))
            pos = sp + 1;
        else if (cr != 0 && (sp == 0 || cr < sp))
            pos = cr + 2;
        else
            break;
    }
    // The last word runs to the end of the text: its length is size - pos + 1. For "hello world"
    // with 5, pos is 7 and 11 - 7 + 1 = 5 is not above 5, so it returns -1.
    return int(text.size()) - pos + 1 > maximum ? pos : -1;
}

// Empty when nothing is written; `stuck` is set when no space was found where
// the word check promises one.
std::optional<QString> wrap(QString text, int maximum, bool &stuck)
{
    // Tabs go first, one at a time, each search from the start. Removing a tab between CR and LF
    // makes a new line break pair.
    for (int p = find(text, QStringLiteral("\t")); p != 0; p = find(text, QStringLiteral("\t")))
        text = text.left(p - 1) + text.mid(p);
    // A text shorter than the maximum gets no result at all. A text of exactly the maximum goes
    // on, but the loop below does not run.
    if (maximum > text.size())
        return std::nullopt;
    int i = 1;
    // Runs while a line of `maximum` characters starting at i would still leave text after it.
    while (!(i + maximum > text.size())) {
        const int p = find(text, CRLF, i);
        // A line break within reach ends this line as it stands; the next line starts just past
        // the pair.
        if (p >= 1 && p - i <= maximum) {
            i = p + 2;
            continue;
        }
        // The search starts one past the line's end, so a space right after a full line is used.
        // For "hello world" with 5 it finds the space at 6 and gives "hello\r\nworld".
        int space = i + maximum;
        while (space >= i && text[space - 1] != QLatin1Char(' '))
            --space;
        // No space between i and i + maximum: the word check promises this cannot happen for texts
        // it accepts.
        if (space < i) {
            stuck = true;
            return text;
        }
        // The chosen space is dropped and CRLF takes its place, so the text grows by one
        // character.
        text = text.left(space - 1) + CRLF + text.mid(space);
        // The next line starts after the inserted pair.
        i = space + 2;
    }
    return text;
}

} // namespace literal

// Short words, many spaces and line breaks, tabs and lone CR or LF.
QString randomText(QRandomGenerator &random, int maxLength)
{
    // Letters, three spaces, a lone CR, a lone LF and a tab. Below, one draw in six gives a CRLF
    // pair instead of a single character.
    static const QString alphabet = QStringLiteral("aab   \r\n\t");
    // The length runs from 0 to maxLength inclusive, so empty texts are drawn too.
    const int length = random.bounded(maxLength + 1);
    QString s;
    for (int i = 0; i < length; ++i) {
        if (random.bounded(6) == 0)
            s += CRLF;
        else
            s += alphabet[random.bounded(int(alphabet.size()))];
    }
    return s;
}

// Prose of the given length, words of at most eleven characters.
QString prose(int length)
{
    // The sentence is exactly sixty characters. It is repeated until it covers `length` and then
    // cut, so the result has no line breaks.
    QString text = QStringLiteral("Somewhere along the winding road, travellers rest and talk. ")
                       .repeated(length / 60 + 1);
    text.truncate(length);
    return text;
}

// The number of random texts drawn by each comparison test.
constexpr int RandomCases = 40000;

} // namespace

// Uses the fixture's window, its edit box, its shared state and its scripted prompts. Those
// prompts take queued answers and record each call with its kind, title, text and busy flag.
class TestLineLength : public WindowFixture
{
    Q_OBJECT
private slots:
    void readMaximum_data();
    void readMaximum();
    void oversizedWord_data();
    void oversizedWord();
    void checks_data();
    void checks();
    void wrap_data();
    void wrap();
    void oversizedWordEqualsRestartingProcedure();
    void wrapEqualsRebuildingProcedure();

    void command_data();
    void command();
    void emptyDocumentAsksNothing();
    void sizeConfirmationComesFirst_data();
    void sizeConfirmationComesFirst();
    void undoBringsTheLinesBack();
    void everyWayInRunsTheCommand_data();
    void everyWayInRunsTheCommand();

private:
    // Triggers the same action as Edit > Line Length.
    void run() { trigger("menuLineLength"); }
};

// Values of 0 and below are still read as numbers; the greater-than-zero rule comes later, in the
// command's check.
void TestLineLength::readMaximum_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("description"); // empty when accepted
    QTest::newRow("60") << "60" << 60 << "";
    QTest::newRow("blanks around 60") << " 60 " << 60 << "";
    QTest::newRow("+7") << "+7" << 7 << "";
    QTest::newRow("0 converts") << "0" << 0 << "";
    QTest::newRow("-3 converts") << "-3" << -3 << "";
    QTest::newRow("2147483647") << "2147483647" << 2147483647 << "";
    QTest::newRow("-2147483648") << "-2147483648" << int(-2147483647 - 1) << "";
    // Any full stop is refused as a decimal, even when the value would be a whole number.
    QTest::newRow("60.0 is never rounded") << "60.0" << 0 << "Number has decimal";
    QTest::newRow("7.5") << "7.5" << 0 << "Number has decimal";
    QTest::newRow("a full stop in words") << "six.ty" << 0 << "Number has decimal";
    QTest::newRow("sixty") << "sixty" << 0 << "Number must be written in digits";
    QTest::newRow("6O, letter O") << "6O" << 0 << "Number must be written in digits";
    QTest::newRow("1,000") << "1,000" << 0 << "Number must be written in digits";
    QTest::newRow("a sign alone") << "-" << 0 << "Number must be written in digits";
    QTest::newRow("blanks only") << "   " << 0 << "Number must be written in digits";
    // Values past the int range are refused with that range written out, whatever their number of
    // digits.
    QTest::newRow("2147483648")
        << "2147483648" << 0 << "Number is out of range (from -2147483648 to 2147483647)";
    QTest::newRow("-2147483649")
        << "-2147483649" << 0 << "Number is out of range (from -2147483648 to 2147483647)";
    QTest::newRow("thirty digits") << QString(30, QLatin1Char('9')) << 0
                                   << "Number is out of range (from -2147483648 to 2147483647)";
}

// Accepted answers must give the expected value; for refused ones only the full message is
// compared.
void TestLineLength::readMaximum()
{
    QFETCH(QString, answer);
    QFETCH(int, maximum);
    QFETCH(QString, description);
    const Result<int> read = ::readMaximum(answer);
    if (description.isEmpty()) {
        QVERIFY2(!read.isRefused(), qPrintable(read.message));
        QCOMPARE(read.value, maximum);
    } else {
        // The message is the common prefix, the reason and a closing full stop.
        QCOMPARE(read.message, NotAValidNumber + description + QLatin1Char('.'));
    }
}

// The expected position is the 1-based start of the first word over the maximum, or -1 when every
// word fits.
void TestLineLength::oversizedWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::newRow("hello world, 4") << "hello world" << 4 << 1;
    QTest::newRow("hello world, 5") << "hello world" << 5 << -1;
    QTest::newRow("ab cdefg, 4: the last word") << "ab cdefg" << 4 << 4;
    QTest::newRow("ab<CR><LF>abcde fg, 5") << "ab\r\nabcde fg" << 5 << -1;
    QTest::newRow("ab<CR><LF>abcdef, 5: after a line break") << "ab\r\nabcdef" << 5 << 5;
    QTest::newRow("a<TAB>bcde fg, 5: the tab counts") << "a\tbcde fg" << 5 << 1;
    QTest::newRow("ab<CR>cd, 4: a lone CR counts") << "ab\rcd" << 4 << 1;
    QTest::newRow("ab<LF>cd, 4: a lone LF counts") << "ab\ncd" << 4 << 1;
    // "ab\r" is one three-character word, because the CR just before the pair belongs to it.
    QTest::newRow("ab<CR><CR><LF>cd, 2: the CR before the pair counts") << "ab\r\r\ncd" << 2 << 1;
    QTest::newRow("spaces and breaks only, 1") << "  \r\n \r\n\r\n " << 1 << -1;
    // Empty text has no words, so nothing is too long.
    QTest::newRow("empty text") << "" << 1 << -1;
}

void TestLineLength::oversizedWord()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(int, position);
    QCOMPARE(lngHasOversizedWord(text, maximum), position);
}

// A refusal quotes the oversized word from its start, cut to `maximum` characters. With 3,
// "cdefgh" shows as "cde...".
void TestLineLength::checks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("refusal"); // empty when the text may be wrapped
    QTest::newRow("hello world, 4: the word's first 4 characters")
        << "hello world" << 4 << WordTooBig + "hell...";
    QTest::newRow("ab cdefgh, 3: from the word on") << "ab cdefgh" << 3 << WordTooBig + "cde...";
    QTest::newRow("a<TAB>bcde fg, 5: shown with its tab")
        << "a\tbcde fg" << 5 << WordTooBig + "a\tbcd...";
    // Zero and negative maximums get their own message instead of the word check.
    QTest::newRow("hello world, 0") << "hello world" << 0 << GreaterThanZero;
    QTest::newRow("hello world, -3") << "hello world" << -3 << GreaterThanZero;
    QTest::newRow("hello world, 5") << "hello world" << 5 << "";
}

// When the text is accepted, the returned value is the text unchanged; the wrapping itself is done
// by `wrapLines`.
void TestLineLength::checks()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(QString, refusal);
    const TextResult outcome = checkLineLength(text, maximum);
    QCOMPARE(outcome.message, refusal);
    if (refusal.isEmpty())
        QCOMPARE(outcome.value, text);
}

// `written` false means wrapLines returns no text at all.
void TestLineLength::wrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the quick brown fox, 10")
        << "the quick brown fox jumps over the lazy dog" << 10 << true
        << "the quick\r\nbrown fox\r\njumps over\r\nthe lazy\r\ndog";
    QTest::newRow("hello world, 5: the space just after the line")
        << "hello world" << 5 << true << "hello\r\nworld";
    QTest::newRow("abcde<CR><LF>xyz, 5: a full line before its break")
        << "abcde\r\nxyz" << 5 << true << "abcde\r\nxyz";
    QTest::newRow("ab<CR><LF>abcde fg, 5: a full word opens a line")
        << "ab\r\nabcde fg" << 5 << true << "ab\r\nabcde\r\nfg";
    // The break replaces the first space; the second space then starts the next line. Since it
    // sits at the line's end it becomes a break too, which leaves an empty line.
    QTest::newRow("word, two spaces, word, 4: an empty line")
        << "word  word" << 4 << true << "word\r\n\r\nword";
    QTest::newRow("aaaa b c, 4: the last stretch fits") << "aaaa b c" << 4 << true
                                                       << "aaaa\r\nb c";
    // Without its tab the text is "onetwo three" (12 characters). The space at position 7 is the
    // last one in reach, so it becomes the break.
    QTest::newRow("one<TAB>two three, 7: tabs go") << "one\ttwo three" << 7 << true
                                                  << "onetwo\r\nthree";
    // Removing the tab joins CR and LF into a pair, which then ends the first line.
    QTest::newRow("ab<CR><TAB><LF>cd ef, 7: taking the tab makes a line break")
        << "ab\r\t\ncd ef" << 7 << true << "ab\r\ncd ef";
    // With 3, the space at 4 breaks after "a\rb". The next line starts at 6, and the space at 9
    // breaks after "c\nd".
    QTest::newRow("lone CR and LF count as characters")
        << "a\rb c\nd e" << 3 << true << "a\rb\r\nc\nd\r\ne";
    // With length equal to the maximum the loop never runs, and the text comes back unchanged but
    // written.
    QTest::newRow("ab cd, 5: as long as the maximum") << "ab cd" << 5 << true << "ab cd";
    QTest::newRow("a<TAB>b c, 5: longer than the text, nothing written")
        << "a\tb c" << 5 << false << "";
    // wrapLines gives an over-long word a line of its own, where literal::wrap would stop at it.
    // This is why the random wrap comparison uses only texts that pass the word check.
    QTest::newRow("abcdefgh ij kl, 3: a word too long stands alone")
        << "abcdefgh ij kl" << 3 << true << "abcdefgh\r\nij\r\nkl";
}

void TestLineLength::wrap()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(bool, written);
    QFETCH(QString, expected);
    const std::optional<QString> wrapped = wrapLines(text, maximum);
    QCOMPARE(wrapped.has_value(), written);
    if (written)
        QCOMPARE(*wrapped, expected);
}

// A fixed seed draws the same texts on every run, so a failure can be repeated.
void TestLineLength::oversizedWordEqualsRestartingProcedure()
{
    QRandomGenerator random(2101);
    for (int i = 0; i < RandomCases; ++i) {
        const QString text = randomText(random, 24);
        const int maximum = 1 + random.bounded(6);
        // Texts up to 24 characters and maximums 1 to 6 make over-long words common.
        const int fast = lngHasOversizedWord(text, maximum);
        const int slow = literal::lngHasOversizedWord(text, maximum);
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("lngHasOversizedWord(%1, %2): %3, expected %4")
                                 .arg(shown(text)).arg(maximum).arg(fast).arg(slow)));
    }
}

void TestLineLength::wrapEqualsRebuildingProcedure()
{
    // A fixed seed, as in the word comparison, but with a different sequence.
    QRandomGenerator random(2114);
    int compared = 0;
    for (int i = 0; i < RandomCases; ++i) {
        const QString text = randomText(random, 30);
        // Mostly short lines; now and then a maximum near the text's length.
        const int maximum = 1 + random.bounded(random.bounded(4) == 0 ? 40 : 6);
        // Refused texts are skipped, because literal::wrap has no defined result for a word longer
        // than a line.
        if (checkLineLength(text, maximum).isRefused())
            continue;
        bool stuck = false;
        const std::optional<QString> slow = literal::wrap(text, maximum, stuck);
        // An accepted text that still leaves no space to break at would mean the word check and
        // the wrapping disagree.
        QVERIFY2(!stuck, qPrintable(shown(text) + QStringLiteral(" passed the word check")));
        const std::optional<QString> fast = wrapLines(text, maximum);
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("wrapLines(%1, %2): %3, expected %4")
                                 .arg(shown(text))
                                 .arg(maximum)
                                 .arg(fast ? shown(*fast) : QStringLiteral("nothing"),
                                      slow ? shown(*slow) : QStringLiteral("nothing"))));
        ++compared;
    }
    // Guards against the skip above quietly leaving too few texts to compare.
    QVERIFY2(compared > RandomCases / 4, "enough random texts pass the word check");
}

// Each row runs the whole command on a document with the given selection, answering the prompts in
// order.
void TestLineLength::command_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("kinds");    // the prompts shown, in order
    QTest::addColumn<QString>("message");      // the message shown, if any
    QTest::addColumn<QString>("expected");     // the document afterwards
    QTest::addColumn<bool>("stored");          // the undo copy was taken

    const QString fox = QStringLiteral("the quick brown fox jumps over the lazy dog");
    const QString wrappedFox = QStringLiteral("the quick\r\nbrown fox\r\njumps over\r\nthe lazy\r\ndog");
    const QString four = QStringLiteral("one two three four");
    const QStringList inputOnly{"input"};
    const QStringList inputMessage{"input", "message"};

    // With nothing selected, only the number is asked for and the whole document is wrapped.
    QTest::newRow("fox, 10") << fox << 0 << 0 << QStringList{"10"} << inputOnly << ""
                             << wrappedFox << true;
    QTest::newRow("fox, all selected, 10: no scope prompt, no added breaks")
        << fox << 0 << int(fox.size()) << QStringList{"10"} << inputOnly << "" << wrappedFox
        << true;
    // An empty answer stands for Cancel: nothing shown, nothing changed, no undo copy.
    QTest::newRow("Cancel") << fox << 0 << 0 << QStringList{""} << inputOnly << "" << fox
                            << false;
    QTest::newRow("60.0") << fox << 0 << 0 << QStringList{"60.0"} << inputMessage
                          << NotAValidNumber + "Number has decimal." << fox << false;
    QTest::newRow("sixty") << fox << 0 << 0 << QStringList{"sixty"} << inputMessage
                           << NotAValidNumber + "Number must be written in digits." << fox
                           << false;
    QTest::newRow("99999999999")
        << fox << 0 << 0 << QStringList{"99999999999"} << inputMessage
        << NotAValidNumber + "Number is out of range (from -2147483648 to 2147483647)." << fox
        << false;
    // Zero and negative numbers pass the reading step, then get the greater-than-zero message.
    QTest::newRow("0") << fox << 0 << 0 << QStringList{"0"} << inputMessage << GreaterThanZero
                       << fox << false;
    QTest::newRow("-3") << fox << 0 << 0 << QStringList{"-3"} << inputMessage
                        << GreaterThanZero << fox << false;
    QTest::newRow("hello world, 4: the word named") << "hello world" << 0 << 0
                                                    << QStringList{"4"} << inputMessage
                                                    << WordTooBig + "hell..." << "hello world"
                                                    << false;
    // The wrap returns nothing, so the tab is never removed; the undo copy has still been taken.
    QTest::newRow("a<TAB>b c, 80: nothing written, the tab stays")
        << "a\tb c" << 0 << 0 << QStringList{"80"} << inputOnly << "" << "a\tb c" << true;

    // "two three" selected in "one two three four".
    QTest::newRow("two three selected, Entire Document")
        << four << 4 << 9 << QStringList{"5", "Entire Document"}
        << QStringList{"input", "scope"} << "" << "one\r\ntwo\r\nthree\r\nfour" << true;
    // Only the selection is wrapped. The result is placed between added line breaks, so the blanks
    // on each side of it stay on the outer lines.
    QTest::newRow("two three selected, Selected Text: framed by line breaks")
        << four << 4 << 9 << QStringList{"5", "Selected Text"}
        << QStringList{"input", "scope"} << "" << "one \r\ntwo\r\nthree\r\n four" << true;
    // Reading errors are shown before the scope prompt, but the greater-than-zero and word checks
    // wait until the scope is chosen.
    QTest::newRow("two three selected, 0: the scope prompt, then the message")
        << four << 4 << 9 << QStringList{"0", "Selected Text"}
        << QStringList{"input", "scope", "message"} << GreaterThanZero << four << false;
    QTest::newRow("two three selected, 60.0: the report before any scope prompt")
        << four << 4 << 9 << QStringList{"60.0"} << inputMessage
        << NotAValidNumber + "Number has decimal." << four << false;
    // Only "hello" is checked, so the word check applies to the selected text alone.
    QTest::newRow("hello world, hello selected, 4: the word check on the selection")
        << "hello world" << 0 << 5 << QStringList{"4", "Selected Text"}
        << QStringList{"input", "scope", "message"} << WordTooBig + "hell..." << "hello world"
        << false;
}

// The undo copy is preset to a known value, so that it shows whether the command replaced it with
// the document.
void TestLineLength::command()
{
    QFETCH(QString, document);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, kinds);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QFETCH(bool, stored);
    box()->setText(document);
    box()->setSelStart(selStart);
    box()->setSelLength(selLength);
    state().backupString = QStringLiteral("old copy");
    m_prompts->answers = answers;

    run();

    QStringList shownKinds;
    for (const ScriptedPrompts::Call &call : m_prompts->calls) {
        shownKinds << call.kind;
        // The hourglass comes on after the number and before the scope prompt;
        // every message comes after it is off again.
        QCOMPARE(call.busy, call.kind == QLatin1String("scope"));
        if (call.kind == QLatin1String("input")) {
            QCOMPARE(call.title, QStringLiteral("Line Length"));
            QCOMPARE(call.text, QStringLiteral("Max number of characters per line:"));
            QCOMPARE(call.defaultAnswer, QStringLiteral("60"));
        } else if (call.kind == QLatin1String("message")) {
            QCOMPARE(call.title, QStringLiteral("Pruner"));
            QCOMPARE(call.icon, Prompts::Icon::None);
        }
    }
    QCOMPARE(shownKinds, kinds);
    // At most one message is ever shown, and only in rows that expect one.
    QCOMPARE(m_prompts->texts("message"), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(box()->Text(), expected);
    // The undo copy holds the document as it was before the command, or is left untouched.
    QCOMPARE(state().backupString, stored ? document : QStringLiteral("old copy"));
    QVERIFY2(state().booSaved, "a command leaves booSaved alone");
}

// An empty document makes the command return before any prompt and without taking an undo copy.
void TestLineLength::emptyDocumentAsksNothing()
{
    state().backupString = QStringLiteral("kept");
    run();
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(state().backupString, QStringLiteral("kept"));
}

void TestLineLength::sizeConfirmationComesFirst_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("wrapped");
    // Exactly 100000 characters passes with no question; one more asks first.
    QTest::newRow("100000: no question") << 100000 << "" << QStringList{"input"} << true;
    QTest::newRow("100001, Yes") << 100001 << "Yes" << QStringList{"question", "input"} << true;
    QTest::newRow("100001, No") << 100001 << "No" << QStringList{"question"} << false;
}

// The selection makes the scope prompt appear, so every wrapped row also expects "scope" last.
void TestLineLength::sizeConfirmationComesFirst()
{
    QFETCH(int, length);
    QFETCH(QString, answer);
    QFETCH(QStringList, kinds);
    QFETCH(bool, wrapped);
    const QString text = prose(length);
    box()->setText(text);
    // Part of the text is selected: the size is still that of the whole text.
    box()->setSelLength(10);
    if (!answer.isEmpty())
        m_prompts->answers << answer;
    // The size answer is queued before the number and scope answers, matching the order of the
    // prompts.
    if (wrapped)
        m_prompts->answers << QStringLiteral("60") << QStringLiteral("Entire Document");

    run();

    QStringList shownKinds;
    for (const ScriptedPrompts::Call &call : m_prompts->calls)
        shownKinds << call.kind;
    if (wrapped)
        kinds << QStringLiteral("scope");
    QCOMPARE(shownKinds, kinds);
    if (!answer.isEmpty()) {
        QCOMPARE(m_prompts->calls.first().title, QStringLiteral("Pruner"));
        QCOMPARE(m_prompts->calls.first().text,
                 commandFrame::sizeConfirmationText(length, QLocale::system()));
    }
    // Entire Document wraps the whole prose at 60, which must equal wrapLines applied to the full
    // text.
    QCOMPARE(box()->Text(), wrapped ? *wrapLines(text, 60) : text);
    // The prose has no line breaks, so any CRLF shows that the command wrote the text.
    QVERIFY(box()->Text().contains(CRLF) == wrapped);
}

// The tab inside "jumps\tover" is removed, making "jumpsover" (9 characters) fit within 10. The
// first Undo restores the tab, and the second swaps the wrapped text back.
void TestLineLength::undoBringsTheLinesBack()
{
    const QString text = QStringLiteral("the quick brown fox\r\njumps\tover the lazy dog");
    box()->setText(text);
    m_prompts->answers << QStringLiteral("10");
    run();
    const QString wrapped = QStringLiteral("the quick\r\nbrown fox\r\njumpsover\r\nthe lazy\r\ndog");
    QCOMPARE(box()->Text(), wrapped);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), text);
    trigger("menuUndo");
    QCOMPARE(box()->Text(), wrapped);
}

void TestLineLength::everyWayInRunsTheCommand_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Edit > Line Length") << "menu";
    QTest::newRow("Ctrl+L") << "shortcut";
    QTest::newRow("Line Length button") << "button";
}

// Menu, Ctrl+L and the tool button must all run the command once, so exactly one number prompt is
// shown.
void TestLineLength::everyWayInRunsTheCommand()
{
    QFETCH(QString, way);
    box()->setText(QStringLiteral("hello world"));
    m_prompts->answers << QStringLiteral("5");
    if (way == QLatin1String("menu"))
        run();
    else if (way == QLatin1String("shortcut"))
        QTest::keyClick(box(), Qt::Key_L, Qt::ControlModifier);
    else
        QTest::mouseClick(m_window->findChild<QToolButton *>("cmdLineLength"), Qt::LeftButton);
    QCOMPARE(m_prompts->texts("input"), QStringList{"Max number of characters per line:"});
    QCOMPARE(box()->Text(), QStringLiteral("hello\r\nworld"));
}

QTEST_MAIN(TestLineLength)
#include "tst_linelength.moc"
