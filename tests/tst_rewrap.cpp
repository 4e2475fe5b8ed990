/*
 * Tests rewrapQuotedMail, which refills the paragraphs of a reply to a given width while keeping
 * each line's quote prefix, list markers, code, signatures and final line break. A table of
 * hand-written rows gives input, width and the expected text. A second test feeds each expected
 * text back in and requires it to come out unchanged. Two seeded random tests follow. The first
 * checks the rewrapProperties checks and a bound on line length over texts built from the awkward
 * pieces of mail. The second checks output against a greedy fill that the test builds alongside
 * its input.
 */
#include "rewrap.h"
#include "rewrapproperties.h"
#include "shown.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <limits>

namespace {

using namespace rewrapProperties;

// Every line break in the inputs and expected texts is CRLF.
const QString CRLF = QStringLiteral("\r\n");
// The exact message for any width below one.
const QString GreaterThanZero =
    QStringLiteral("Error: Number must be a valid integer greater than zero!");

// Joins the parts with CRLF; a trailing "" part yields a final line break.
QString lines(std::initializer_list<const char *> parts)
{
    QStringList joined;
    for (const char *part : parts)
        joined << QString::fromUtf8(part);
    return joined.join(CRLF);
}

// What the command leaves in the document: its result, or the text itself
// where it has nothing to write.
QString rewrapped(const QString &text, int width)
{
    const TextResult result = rewrapQuotedMail(text, width);
    // When the result is not done, whether unchanged or refused, the input text itself is
    // returned.
    return result.isDone() ? result.value : text;
}

// Random texts made of the lines a reply has, and of the ones that trip a
// reading of it: markers, signatures, code, words that begin with ">", lone
// CR and LF, tabs and runs of spaces.
const QStringList Prefixes = {"", "", "", ">", "> ", ">>", "> > ", " > ", ">>> ", "  >> ", "    > "};
// The words include lone CR and LF inside words, marker-shaped words and words that begin or end
// with ">".
const QStringList Words = {"a", "bb", "ccc", "word", "quoting", "-", "*", "1.", "12)", ">x", ">",
                           "--", "x>", "\u2022", "a\rb", "c\nd", "https://example.com/a/long/path"};
const QStringList Markers = {"- ", "* ", "\u2022 ", "1. ", "12) ", "-\t", "-"};
const QStringList Separators = {" ", " ", " ", "  ", "\t"};
// The longest prefix and marker above: a paragraph is only rewrapped when
// its head takes at most half the width.
constexpr int LongestHead = 5 + 3 + 4;

// The line's kind is chosen in the switch below, and zero to six words then follow it, except for
// blank lines and signature lines, which return early.
QString randomLine(QRandomGenerator &random)
{
    const auto pick = [&](const QStringList &list) { return list[random.bounded(int(list.size()))]; };
    QString line = pick(Prefixes);
    switch (random.bounded(10)) {
    // A prefix with only whitespace after it, that is, a blank line at some depth.
    case 0:
        return line + pick(QStringList{"", "  ", "\t", " \t "});
    case 1:
        // A signature marker at the chosen depth.
        return line + "-- ";
    case 2:
        // An indent that may make the line code.
        line += pick(QStringList{"    ", "\t", "      ", "  \t"});
        break;
    case 3:
        // A list marker after zero to three spaces.
        line += QString(random.bounded(4), QLatin1Char(' ')) + pick(Markers);
        break;
    default:
        // Plain text after zero to two spaces.
        line += QString(random.bounded(3), QLatin1Char(' '));
        break;
    }
    const int words = random.bounded(7);
    for (int i = 0; i < words; ++i)
        line += (i ? pick(Separators) : QString()) + pick(Words);
    return line;
}

// Zero to eight lines joined with CRLF; half of the non-empty texts also get a final CRLF.
QString randomText(QRandomGenerator &random)
{
    QStringList text;
    const int count = random.bounded(9);
    for (int i = 0; i < count; ++i)
        text << randomLine(random);
    QString out = text.join(CRLF);
    if (count > 0 && random.bounded(2) == 0)
        out += CRLF;
    return out;
}

// The number of random texts per test; the fill test uses a quarter of it.
constexpr int RandomCases = 20000;

} // namespace

// rewrapQuotedMail needs no widgets, so QTEST_APPLESS_MAIN runs these tests without a
// QApplication.
class TestRewrap : public QObject
{
    Q_OBJECT
private slots:
    void rewrap_data();
    void rewrap();
    void rewrappingTwiceChangesNothing_data();
    void rewrappingTwiceChangesNothing();
    void widthBelowOneIsRefused_data();
    void widthBelowOneIsRefused();
    void randomTextsKeepWordsAndWidth();
    void randomParagraphsFillLikeTheReference();
};

void TestRewrap::rewrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // When expected equals text, rewrap requires an Unchanged result.
    QTest::addColumn<QString>("expected"); // the text itself when nothing changes

    // Each change of quote depth ends a paragraph, so the attribution lines stay on their own
    // while each depth is refilled with its own prefix.
    QTest::newRow("a reply quoting three levels, at 40")
        << lines({"Sounds good to me. I will move the release to the 14th and tell the translators today.",
                  "",
                  "Ann wrote:",
                  "> Can we move the release? Bob's message below explains why the 10th is",
                  "> too early for the import fix.",
                  ">",
                  "> Bob wrote:",
                  ">> The import fix is merged but it has not been tested on the old file formats yet.",
                  ">>",
                  ">> Carol wrote:",
                  ">>> Please do not ship before the import fix is in. Customers with old",
                  ">>> files cannot open them at all.",
                  ""})
        << 40
        << lines({"Sounds good to me. I will move the",
                  "release to the 14th and tell the",
                  "translators today.",
                  "",
                  "Ann wrote:",
                  "> Can we move the release? Bob's message",
                  "> below explains why the 10th is too",
                  "> early for the import fix.",
                  ">",
                  "> Bob wrote:",
                  ">> The import fix is merged but it has",
                  ">> not been tested on the old file",
                  ">> formats yet.",
                  ">>",
                  ">> Carol wrote:",
                  ">>> Please do not ship before the import",
                  ">>> fix is in. Customers with old files",
                  ">>> cannot open them at all.",
                  ""});
    // Continuation lines are indented to the text after the marker: two spaces after "- " and
    // three after "1. ".
    QTest::newRow("bullets and numbers whose items wrap, at 30")
        << lines({"Before the release:",
                  "- run the whole test suite on every supported platform",
                  "* update the translations",
                  "1. tag the release and write the notes",
                  "12) announce it on the list"})
        << 30
        << lines({"Before the release:",
                  "- run the whole test suite on",
                  "  every supported platform",
                  "* update the translations",
                  "1. tag the release and write",
                  "   the notes",
                  "12) announce it on the list"});
    // Following lines join the item whether or not they are indented, until the next marker.
    QTest::newRow("an item's lines joined, indented or not, up to the next marker")
        << lines({"> - first item that", ">   continues here", "> and here", "> - second"})
        << 40 << lines({"> - first item that continues here and", ">   here", "> - second"});
    // The inner item's text starts at column 4 (two spaces, then "- "), so its continuation is
    // indented by four.
    QTest::newRow("a nested item keeps its indentation")
        << lines({"- outer", "  - inner item text", "- next"}) << 16
        << lines({"- outer", "  - inner item", "    text", "- next"});
    // A four-space continuation of "10. " lines up with the item's text, so it is read as
    // continuation, not as code.
    QTest::newRow("a wide number's continuation lines are not code")
        << lines({"10. a numbered item whose text wraps", "    continued"}) << 20
        << lines({"10. a numbered item", "    whose text wraps", "    continued"});
    // The item's text starts at column 2: five spaces still continue it, while six, four past that
    // column, make code, kept as it is; the four-space line after it is code as well.
    QTest::newRow("code in an item is indented four past its text")
        << lines({"- item", "     five spaces continue", "      make all", "    after it, code"}) << 40
        << lines({"- item five spaces continue", "      make all", "    after it, code"});
    // A marker followed by a tab is written with one space; an unindented line joins the item, and
    // U+2022 also starts an item.
    QTest::newRow("a marker and a tab, then a bullet")
        << lines({"-\tone", "two", "\u2022 three", "  four"}) << 40
        << lines({"- one two", "\u2022 three four"});
    // A marker with nothing after it stays as an empty item, and the lines after it are not pulled
    // into it.
    QTest::newRow("a marker alone is an empty item, kept")
        << lines({"-", "text after it", "2.", "and more"}) << 40
        << lines({"-", "text after it", "2.", "and more"});

    // "-- " starts a signature: it and every line after it are kept as they are, long lines and
    // double spaces included.
    QTest::newRow("own signature and all after it kept")
        << lines({"Thanks for the quick fix, it works", "here.", "-- ",
                  "Dan Example, Release Manager, Example Corporation", "", "   P.S. keep  this"})
        << 20
        << lines({"Thanks for the quick", "fix, it works here.", "-- ",
                  "Dan Example, Release Manager, Example Corporation", "", "   P.S. keep  this"});
    // A quoted signature covers only the lines quoted like it; the text after the quoting changes
    // is refilled again.
    QTest::newRow("a quoted signature ends where the quoting does")
        << lines({"> See you.", "> -- ", "> Ann  Example, the rather long signature line",
                  ">> older text", "My answer", "is here."})
        << 20
        << lines({"> See you.", "> -- ", "> Ann  Example, the rather long signature line",
                  ">> older text", "My answer is here."});
    QTest::newRow("a signature after > with no space")
        << lines({">-- ", ">keep   this"}) << 40 << lines({">-- ", ">keep   this"});
    // Without its trailing space "--" is an ordinary word.
    QTest::newRow("two dashes without the space are text")
        << lines({"the end", "--", "not a signature"}) << 40 << "the end -- not a signature";

    // A word longer than the width gets a line of its own and is never broken.
    QTest::newRow("a long address stands alone, whole")
        << "Read the notes at https://example.com/releases/2024/notes-for-the-spring-build.html before you start."
        << 30
        << lines({"Read the notes at",
                  "https://example.com/releases/2024/notes-for-the-spring-build.html",
                  "before you start."});
    QTest::newRow("a long quoted address keeps its prefix")
        << lines({"> see", "> https://example.com/releases/2024/notes.html", "> first"}) << 20
        << lines({"> see", "> https://example.com/releases/2024/notes.html", "> first"});

    // Lines indented four spaces are code and kept, while the text around them is refilled.
    QTest::newRow("a code block indented four spaces")
        << lines({"Run it like", "this:", "    make all && ./run --verbose --all-the-things",
                  "    ./check", "and tell me what it prints."})
        << 20
        << lines({"Run it like this:", "    make all && ./run --verbose --all-the-things",
                  "    ./check", "and tell me what it", "prints."});
    // After a quote prefix, four spaces or a tab also make code, and so does a tab-indented
    // unquoted line.
    QTest::newRow("quoted code, tab-indented code")
        << lines({"> see", "> below", ">     make   all", ">\tcheck", "\tlocal  code", "end"}) << 40
        << lines({"> see below", ">     make   all", ">\tcheck", "\tlocal  code", "end"});

    // A prefix without a space after it gets one in the output.
    QTest::newRow(">>text without a space")
        << lines({">>first line", ">>second line"}) << 40 << ">> first line second line";
    // ">>", "> >" and ">>" with no space are all depth two; the paragraph keeps the first line's
    // spelling.
    QTest::newRow("one depth in different spellings takes the first")
        << lines({"> > one", ">> two", ">>three"}) << 40 << "> > one two three";
    // Up to three spaces before ">" still make a quote; four make code.
    QTest::newRow("up to three spaces before > quote, four make code")
        << lines({"  > one", "  > two", "    > four spaces"}) << 40
        << lines({"  > one two", "    > four spaces"});
    QTest::newRow("each depth its own paragraph")
        << lines({"> a", ">> b", "> c"}) << 40 << lines({"> a", ">> b", "> c"});

    QTest::newRow("plain hard-wrapped text")
        << lines({"The committee met on", "Tuesday and agreed", "to the plan.", "",
                  "Next steps follow."})
        << 30
        << lines({"The committee met on Tuesday", "and agreed to the plan.", "",
                  "Next steps follow."});
    // Leading and trailing whitespace is dropped, and each run of tabs or spaces becomes one
    // space.
    QTest::newRow("tabs and runs of spaces separate words")
        << "  one\ttwo   three  " << 40 << "one two three";
    // The lone CR and LF count as characters of their words: "a\rb" is three characters, so it
    // fills a width of 3.
    QTest::newRow("lone CR and LF belong to words")
        << "a\rb c\nd" << 3 << lines({"a\rb", "c\nd"});
    // At width 8: "compare a" is 9, so the line breaks; ">b" may not start a line, so "a >b" is
    // one unit, and "a >b and" is exactly 8.
    QTest::newRow("a word beginning with > stays with the word before")
        << "compare a >b and c" << 8 << lines({"compare", "a >b and", "c"});
    // At width 10 the units are "born", "in 1984.", "Then", "moved -" and "twice"; "born in 1984."
    // would be 13, so "in 1984." starts a new line.
    QTest::newRow("a word shaped like a marker stays with the word before")
        << "born in 1984. Then moved - twice" << 10
        << lines({"born", "in 1984.", "Then", "moved -", "twice"});
    // The prefix is 10 characters and 2 × 10 > 16, so the paragraph is kept as it is.
    QTest::newRow("a prefix taking more than half the width stays as it is")
        << lines({"> > > > > quoted very deeply", "> > > > > and wrapped badly"}) << 16
        << lines({"> > > > > quoted very deeply", "> > > > > and wrapped badly"});
    // ">> " is 3 characters and 2 × 3 is not over 6, so the paragraph is refilled into lines of
    // exactly 6.
    QTest::newRow("a prefix taking half the width is rewrapped")
        << ">> a b c d e f" << 6 << lines({">> a b", ">> c d", ">> e f"});

    QTest::newRow("empty text") << "" << 72 << "";
    QTest::newRow("prefixes only") << lines({">", "> ", ">>", "> > ", ""}) << 10
                                   << lines({">", "> ", ">>", "> > ", ""});
    QTest::newRow("blank lines, one with a tab") << lines({"a", " \t", "b"}) << 40
                                                 << lines({"a", " \t", "b"});
    // Text that already fits is reported unchanged, not done.
    QTest::newRow("already wrapped") << lines({"> a b", "> c"}) << 5 << lines({"> a b", "> c"});
    QTest::newRow("a final line break stays") << lines({"one", "two", ""}) << 20
                                              << lines({"one two", ""});
    QTest::newRow("no final line break stays so") << lines({"one", "two"}) << 20 << "one two";
    // A final lone CR is kept as part of the last word, not treated as a line break.
    QTest::newRow("a final lone CR is a character") << lines({"one", "two\r"}) << 20
                                                    << "one two\r";
    QTest::newRow("only line breaks") << lines({"", "", ""}) << 20 << lines({"", "", ""});
}

void TestRewrap::rewrap()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    const TextResult result = rewrapQuotedMail(text, width);
    if (expected == text) {
        // Text that needs no change must be reported Unchanged, not Done with equal text.
        QVERIFY2(result.isUnchanged(), qPrintable(shown(result.value)));
    } else {
        QVERIFY(result.isDone());
        QCOMPARE(shown(result.value), shown(expected));
    }
}

void TestRewrap::rewrappingTwiceChangesNothing_data()
{
    // Reuses every row of rewrap; only its expected and width columns are used.
    rewrap_data();
}

void TestRewrap::rewrappingTwiceChangesNothing()
{
    QFETCH(QString, expected);
    QFETCH(int, width);
    // Each expected text, fed back in at the same width, must come out unchanged, so the output of
    // a rewrap is itself already wrapped.
    const TextResult again = rewrapQuotedMail(expected, width);
    QVERIFY2(again.isUnchanged(), qPrintable(shown(again.value)));
}

void TestRewrap::widthBelowOneIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("0") << "> some quoted text" << 0;
    QTest::newRow("-1") << "> some quoted text" << -1;
    QTest::newRow("the least integer") << "> some quoted text" << std::numeric_limits<int>::min();
    // An empty text at 72 is unchanged, but at 0 it is refused, so the width is checked before the
    // text is read.
    QTest::newRow("0, even for an empty text") << "" << 0;
}

void TestRewrap::widthBelowOneIsRefused()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const TextResult result = rewrapQuotedMail(text, width);
    QVERIFY(result.isRefused());
    QCOMPARE(result.message, GreaterThanZero);
}

void TestRewrap::randomTextsKeepWordsAndWidth()
{
    // A fixed seed makes every run use the same texts, so a failure can be repeated.
    QRandomGenerator random(5113);
    for (int i = 0; i < RandomCases; ++i) {
        const QString text = randomText(random);
        const int width = 1 + random.bounded(60);
        const QString details = shown(text) + QStringLiteral(" at %1").arg(width);
        // brokenProperty returns an empty string when the rewrap of the text keeps its checked
        // properties, and a description otherwise.
        const QString broken = brokenProperty(text, width);
        QVERIFY2(broken.isEmpty(), qPrintable(broken + QStringLiteral(": ") + details));
        const QString out = rewrapped(text, width);
        const QString got = details + QStringLiteral("\ngot ") + shown(out);
        const QStringList in = splitLines(text);
        const QStringList outLines = splitLines(out);

        // Kept lines may be long; so may any line when the paragraph's head
        // takes more than half the width, which this width rules out.
        if (width > 2 * LongestHead) {
            const QSet<QString> inputLines(in.begin(), in.end());
            bool afterSignature = false;
            for (const QString &line : outLines) {
                // Once any output line's rest is "-- ", every later line counts as after the
                // signature, whatever its quoting.
                afterSignature = afterSignature || quoted(line).rest == QStringLiteral("-- ");
                if (line.size() <= width || holdsOneUnit(line))
                    continue;
                const QString rest = quoted(line).rest;
                const bool keepable = afterSignature || alwaysKept(line)
                    || rest.startsWith(QStringLiteral("    "));
                // A line over the width must hold a single unit, or else be a keepable line copied
                // unchanged from the input.
                QVERIFY2(keepable && inputLines.contains(line),
                         qPrintable("a long line holds one word or is kept: " + shown(line) + "\n" + got));
            }
        }
    }
}

void TestRewrap::randomParagraphsFillLikeTheReference()
{
    // Paragraphs whose reading is plain, built together with what they must
    // become: the words filled greedily, a word that may not start a line
    // kept with the one before it, every line starting with the head of the
    // paragraph's first line.
    const QStringList safeWords = {"a", "bb", "ccc", "word", "longer", "x>", "1.5", "-x",
                                   "https://example.com/path"};
    // The extra words may not start a line, so they never come first on an input line, where they
    // could change how the line is read.
    const QStringList anyWords = safeWords + QStringList{">b", "-", "*", "3)", "\u2022"};
    const QStringList blanks = {" ", "  ", "\t"};
    QRandomGenerator random(7919);
    const auto pick = [&](const QStringList &list) { return list[random.bounded(int(list.size()))]; };
    for (int i = 0; i < RandomCases / 4; ++i) {
        const int width = 1 + random.bounded(50);
        QStringList text, expected;
        const int paragraphs = 1 + random.bounded(3);
        for (int p = 0; p < paragraphs; ++p) {
            // Each line quoted to one depth, spelled in any of its ways.
            const int depth = random.bounded(4);
            const auto linePrefix = [&]() {
                if (depth == 0)
                    return QString();
                // The choice to put a space between the ">" signs, made once per prefix.
                const QString between = random.bounded(2) ? QStringLiteral(" ") : QString();
                QString quote = QStringLiteral(">");
                for (int d = 1; d < depth; ++d)
                    quote += between + QStringLiteral(">");
                return QString(random.bounded(3), QLatin1Char(' ')) + quote
                    + QString(random.bounded(2), QLatin1Char(' '));
            };
            // One paragraph in three is a list item, with a marker on its first line only.
            const bool item = random.bounded(3) == 0;
            QString firstHead, nextHead;
            QStringList words, original;
            const int count = 1 + random.bounded(4);
            for (int l = 0; l < count; ++l) {
                QString line = linePrefix();
                const int indent = random.bounded(3);
                if (l == 0) {
                    // The output's prefix is this one with a space after its
                    // last ">"; where it has none, it takes the indentation's
                    // first space.
                    const bool spaced = depth == 0 || line.endsWith(QLatin1Char(' '));
                    const QString prefix = spaced ? line : line + QLatin1Char(' ');
                    // For example, prefix ">" with an indent of 2 gives the head "> " plus one
                    // more space, because the prefix takes the first space of the indent.
                    const int lead = spaced || indent == 0 ? indent : indent - 1;
                    line += QString(indent, QLatin1Char(' '));
                    firstHead = nextHead = prefix;
                    if (item) {
                        // The marker is followed by one of the blanks, and each head normalises
                        // that blank to one space.
                        const QString marker = pick({"-", "*", "12.", "3)"});
                        line += marker + pick(blanks);
                        firstHead = prefix + QString(lead, QLatin1Char(' ')) + marker + QLatin1Char(' ');
                        // Continuation lines line up under the item's text: the lead, plus the
                        // marker, plus one space.
                        nextHead = prefix + QString(lead + marker.size() + 1, QLatin1Char(' '));
                    }
                } else {
                    line += QString(indent, QLatin1Char(' '));
                }
                const int n = 1 + random.bounded(5);
                for (int w = 0; w < n; ++w) {
                    const QString word = w == 0 ? pick(safeWords) : pick(anyWords);
                    line += (w ? pick(blanks) : QString()) + word;
                    words << word;
                }
                original << line;
            }
            // The same half-width rule as the rows above: a head over half the width keeps the
            // paragraph as typed.
            if (2 * firstHead.size() > width) {
                expected << original;
            } else {
                QStringList units;
                for (const QString &word : words) {
                    // A word that may not start a line is joined to the unit before it by one
                    // space; the guard covers the first word.
                    if (!units.isEmpty() && mustFollow(word))
                        units.last() += QLatin1Char(' ') + word;
                    else
                        units << word;
                }
                // Greedy fill: a unit joins the line when the line's length plus one space plus
                // the unit stays within the width; otherwise the line is emitted and the next
                // starts with nextHead. A unit longer than the width still gets a line of its own.
                QString line;
                for (const QString &unit : units) {
                    if (line.isEmpty()) {
                        line = firstHead + unit;
                    } else if (line.size() + 1 + unit.size() <= width) {
                        line += QLatin1Char(' ') + unit;
                    } else {
                        expected << line;
                        line = nextHead + unit;
                    }
                }
                expected << line;
            }
            text << original;
            if (p + 1 < paragraphs) {
                // Paragraphs are separated by a line holding only the depth's ">" signs, or by an
                // empty line at depth zero, and that separator passes through unchanged.
                const QString separator = QString(depth, QLatin1Char('>'));
                text << separator;
                expected << separator;
            }
        }
        // Input and expected text either both end with CRLF or both do not.
        const bool finalBreak = random.bounded(2);
        const QString input = text.join(CRLF) + (finalBreak ? CRLF : QString());
        const QString want = expected.join(CRLF) + (finalBreak ? CRLF : QString());
        const QString got = rewrapped(input, width);
        // On a mismatch the failure message shows the input, the width, what came out and what was
        // expected.
        if (got != want)
            QFAIL(qPrintable(shown(input) + QStringLiteral(" at %1\ngot      ").arg(width) + shown(got)
                             + "\nexpected " + shown(want)));
    }
}

// Creates no QApplication, because the tests call only pure functions.
QTEST_APPLESS_MAIN(TestRewrap)
#include "tst_rewrap.moc"
