// Golden runs of the built `prune` filter as a process: arguments, input
// bytes, the expected output bytes, message and exit status.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Path of the built prune executable, taken from the PRUNE_PATH macro, which must expand to a
// string literal.
const QString Prune = QStringLiteral(PRUNE_PATH);

// Standard output and error captured as raw bytes. A status of -1 means the process did not start
// or did not exit normally.
struct Run
{
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// Starts program, writes all of input to its standard input, then collects both output streams and
// the exit code. If the start fails, the empty default Run is returned with status -1.
Run prune0(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing the channel gives the child end of input; without it, a filter reading to the end
    // would wait until the timeout.
    process.closeWriteChannel();
    // Waits at most 60000 ms.
    process.waitForFinished(60000);
    // A crash maps to -1, so it can never match an expected status 0, 1 or 2.
    return {process.readAllStandardOutput(), process.readAllStandardError(),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

// Runs the executable directly, with nothing between it and the test's pipes.
Run prune(const QStringList &arguments, const QByteArray &input)
{
    return prune0(Prune, arguments, input);
}

// prune run by a shell that first applies `redirection` to its streams, such
// as ">&-" (standard output closed) or ">/dev/full".
Run pruneRedirected(const QString &redirection, const QStringList &arguments,
                    const QByteArray &input = QByteArray())
{
    // $0 becomes Prune and $@ the arguments; exec replaces the shell with prune, so the
    // redirection acts on prune's own descriptors and the exit status is prune's. The quotes keep
    // empty or spaced arguments whole. Example: ">&-" runs exec "$0" "$@" >&-.
    return prune0(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" ") + redirection,
                              Prune}
                      + arguments,
                  input);
}

// Expected standard error of the width-4 wrap row, whose word hello does not fit.
const QByteArray WrapTooBig = "Error: Text contains a word that is too big:\nhell...\n";
// Expected standard error when --code is out of range, as in the 255 row.
const QByteArray AsciiRefusal = "Decimal ASCII values are from 0-254. Try again.\n";

} // namespace

// Black-box tests of prune as a separate process: each compares exact standard output and error
// bytes and the exit status.
class TestPrune : public QObject
{
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void usageErrors_data();
    void usageErrors();
    void help_data();
    void help();
    void readsTheNamedFile();
    void missingFileIsRefused();
    void emptyInputGivesEmptyOutput_data();
    void emptyInputGivesEmptyOutput();
    void standardStreams_data();
    void standardStreams();
};

// Each row gives arguments, standard input bytes, expected standard output bytes, expected
// standard error and exit status; an empty message means standard error must stay empty.
void TestPrune::golden_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("status");

    // The e-mail commands, on each kind of input the file layer tells apart.
    QTest::newRow("email-format, CR LF mail")
        << QStringList{"email-format"} << QByteArray("> Dear all,\r\n>\r\n> the  meeting\tmoves -> 4.")
        << QByteArray("Dear all, the meeting moves - 4.") << QByteArray() << 0;
    // Quote marks go, the lines join with a space, and the final line break is not kept.
    QTest::newRow("email-format, Unix mail keeps LF style")
        << QStringList{"email-format"} << QByteArray("> one\n> two\n") << QByteArray("one two")
        << QByteArray() << 0;
    // The bytes 0xE9 and 0xE8 are not valid UTF-8, so the input reads as Windows-1252 and the same
    // bytes come back, with no message expected.
    QTest::newRow("email-format, Windows-1252 bytes stay Windows-1252")
        << QStringList{"email-format"} << QByteArray("> caf\xe9\n> cr\xe8me\n")
        << QByteArray("caf\xe9 cr\xe8me") << QByteArray() << 0;
    // The output splits into paragraphs where the backslash stands; each comes out tab-indented,
    // the paragraphs joined by LF, with no final break.
    QTest::newRow("email-paragraphs, default separator")
        << QStringList{"email-paragraphs"} << QByteArray("> One.\\\n> Two.\n")
        << QByteArray("\tOne.\n\tTwo.") << QByteArray() << 0;
    // No | in the text, so the result matches email-format: quote marks dropped, lines joined by a
    // space.
    QTest::newRow("email-paragraphs, no separator: Format")
        << QStringList{"email-paragraphs", "--separator", "|"} << QByteArray("> a\n> b\n")
        << QByteArray("a b") << QByteArray() << 0;

    // Line breaks go by the majority: a stray CR LF leaves a Unix file its
    // lines, and its CR comes back where it was.
    QTest::newRow("quote, LF lines with one stray CR LF: every line quoted")
        << QStringList{"quote"} << QByteArray("a\nb\r\nc\nd\ne\n")
        << QByteArray("> a\n> b\r\n> c\n> d\n> e") << QByteArray() << 0;
    // At width 3, "aa bb" breaks into two lines, while the CR of the stray CR LF is written back
    // on its line.
    QTest::newRow("wrap, LF lines with one stray CR LF: each line its own")
        << QStringList{"wrap", "--width", "3"} << QByteArray("aa bb\ncc\r\ndd\n")
        << QByteArray("aa\nbb\ncc\r\ndd\n") << QByteArray() << 0;

    // A UTF-8 text with a stray byte reads as Windows-1252 and is written back
    // as Windows-1252, never as the UTF-8 of that reading; prune says so.
    QTest::newRow("remove --code 146, the stray byte of a UTF-8 text")
        << QStringList{"remove", "--code", "146"} << QByteArray("caf\xc3\xa9 \x92ok\n")
        << QByteArray("caf\xc3\xa9 ok\n")
        << QByteArray("prune: standard input: read as Windows-1252, since it is not valid UTF-8 "
                      "throughout, although it holds UTF-8 characters\n")
        << 0;
    // Only the standalone e is replaced; the é byte is a different character. The new character
    // has no Windows-1252 byte, so the whole output, é included, is UTF-8, and the status is still
    // 0.
    QTest::newRow("Windows-1252 input with a result beyond it: UTF-8, and a warning")
        << QStringList{"replace", "--find", "e", "--with", "\u2603"} << QByteArray("caf\xe9 e\n")
        << QByteArray("caf\xc3\xa9 \xe2\x98\x83\n")
        << QByteArray("prune: standard input: written as UTF-8, since the result holds characters "
                      "that Windows-1252 cannot hold\n")
        << 0;

    // The web commands.
    QTest::newRow("web-format, tags and CR LF")
        << QStringList{"web-format"} << QByteArray("<p>Hello</p>\r\n<p>World</p>")
        << QByteArray("Hello World") << QByteArray() << 0;
    // Each part between the || marks becomes a tab-indented paragraph, joined by LF.
    QTest::newRow("web-paragraphs, custom separator")
        << QStringList{"web-paragraphs", "--separator", "||"}
        << QByteArray("First para.||Second para.") << QByteArray("\tFirst para.\n\tSecond para.")
        << QByteArray() << 0;
    // With no || in the text, the result is the web-format one.
    QTest::newRow("web-paragraphs, no separator: Format")
        << QStringList{"web-paragraphs"} << QByteArray("a\r\nb") << QByteArray("a b")
        << QByteArray() << 0;
    // The tag goes but the spaces on either side stay, leaving two.
    QTest::newRow("remove-tags keeps line breaks and a single tag goes")
        << QStringList{"remove-tags"} << QByteArray("a <b> c\nd\n") << QByteArray("a  c\nd\n")
        << QByteArray() << 0;

    // Wrap: the Line Length reports, and no change when the text fits.
    QTest::newRow("wrap --width 10, Unix prose")
        << QStringList{"wrap", "--width", "10"}
        << QByteArray("the quick brown fox jumps over the lazy dog\n")
        << QByteArray("the quick\nbrown fox\njumps over\nthe lazy\ndog\n") << QByteArray() << 0;
    // Fifteen "word " make 75 characters. Twelve words take 12 × 4 + 11 = 59 ≤ 60 while thirteen
    // take 64, so line one holds twelve; the other three keep their trailing space before the CR
    // LF.
    QTest::newRow("wrap, default 60, CR LF input")
        << QStringList{"wrap"} << QByteArray(QByteArray("word ").repeated(15) + "\r\n")
        << QByteArray(QByteArray("word ").repeated(11) + "word\r\n" + QByteArray("word ").repeated(3) + "\r\n")
        << QByteArray() << 0;
    // The text fits in 80, so nothing changes, tab included.
    QTest::newRow("wrap wider than the text keeps its tabs")
        << QStringList{"wrap", "--width", "80"} << QByteArray("a\tb c\n")
        << QByteArray("a\tb c\n") << QByteArray() << 0;
    // hello has 5 characters, over the width of 4: no output at all, status 1.
    QTest::newRow("wrap, a word too big")
        << QStringList{"wrap", "--width", "4"} << QByteArray("hello world")
        << QByteArray() << WrapTooBig << 1;
    // Width values are checked before any output is written: zero, and a decimal in the next row,
    // both give status 1 and empty standard output.
    QTest::newRow("wrap --width 0")
        << QStringList{"wrap", "--width", "0"} << QByteArray("text")
        << QByteArray() << QByteArray("Error: Number must be a valid integer greater than zero!\n") << 1;
    QTest::newRow("wrap --width 60.0")
        << QStringList{"wrap", "--width", "60.0"} << QByteArray("text") << QByteArray()
        << QByteArray("Sorry, that is not a valid number:\nNumber has decimal.\n") << 1;

    // The Tidy commands.
    QTest::newRow("rewrap, default 72, Unix mail keeps its quoting")
        << QStringList{"rewrap"} << QByteArray("> " + QByteArray("word ").repeated(15) + "\n> end\n")
        << QByteArray("> " + QByteArray("word ").repeated(13) + "word\n> word end\n")
        << QByteArray() << 0;
    // ">> one two" is 10 characters, and adding " three" makes 16 > 12. ">> three four" would be
    // 13, so four stays on its own quoted line, and the CR LF style is kept.
    QTest::newRow("rewrap --width 12, CR LF")
        << QStringList{"rewrap", "--width", "12"} << QByteArray(">> one two three\r\n>> four")
        << QByteArray(">> one two\r\n>> three\r\n>> four") << QByteArray() << 0;
    QTest::newRow("rewrap --width 0")
        << QStringList{"rewrap", "--width", "0"} << QByteArray("text") << QByteArray()
        << QByteArray("Error: Number must be a valid integer greater than zero!\n") << 1;
    // The typographic characters come out as plain ASCII, and the final LF stays.
    QTest::newRow("straighten, UTF-8")
        << QStringList{"straighten"} << QByteArray("\xe2\x80\x9cHi\xe2\x80\x9d \xe2\x80\x94 ok\xe2\x80\xa6\n")
        << QByteArray("\"Hi\" -- ok...\n") << QByteArray() << 0;
    // The ï byte comes through as a single Windows-1252 byte, so the file keeps its encoding.
    QTest::newRow("straighten, Windows-1252 stays Windows-1252")
        << QStringList{"straighten"} << QByteArray("\x93na\xefve\x94\xa0\x97\n")
        << QByteArray("\"na\xefve\" --\n") << QByteArray() << 0;
    // co- and operate join because "cooperate" occurs elsewhere in the text. The line break then
    // moves to after "cooperate,".
    QTest::newRow("dehyphenate, the text decides")
        << QStringList{"dehyphenate"} << QByteArray("co-\noperate, then cooperate\n")
        << QByteArray("cooperate,\nthen cooperate\n") << QByteArray() << 0;
    // &amp; becomes &, the link keeps its text but not its URL, and the list item becomes "-
    // three" after a blank line, with no final break.
    QTest::newRow("html-to-text, Unix page")
        << QStringList{"html-to-text"}
        << QByteArray("<p>One &amp;\n<a href=\"http://x.example/\">two</a></p>\n<ul><li>three</ul>\n")
        << QByteArray("One & two\n\n- three") << QByteArray() << 0;
    // --links adds the URL in angle brackets after the link text.
    QTest::newRow("html-to-text --links, Windows-1252 stays Windows-1252")
        << QStringList{"html-to-text", "--links"}
        << QByteArray("<p>na\xefve <a href=\"http://x.example/\">two</a></p>")
        << QByteArray("na\xefve two <http://x.example/>") << QByteArray() << 0;

    // Forwarding marks.
    QTest::newRow("quote drops the final line break")
        << QStringList{"quote"} << QByteArray("a\nb\n") << QByteArray("> a\n> b")
        << QByteArray() << 0;
    // Each line loses its "> " and the CR LF breaks stay.
    QTest::newRow("unquote")
        << QStringList{"unquote"} << QByteArray("> a\r\n> b") << QByteArray("a\r\nb")
        << QByteArray() << 0;

    // Case.
    QTest::newRow("case upper, UTF-8")
        << QStringList{"case", "--mode", "upper"} << QByteArray("stra\xc3\x9f" "e \xc3\xa9t\xc3\xa9\n")
        << QByteArray("STRA\xc3\x9f" "E \xc3\x89T\xc3\x89\n") << QByteArray() << 0;
    // Each sentence's first letter is raised and the rest lowered: WORLD becomes World.
    QTest::newRow("case sentence")
        << QStringList{"case", "--mode", "sentence"} << QByteArray("hello. WORLD here")
        << QByteArray("Hello. World here") << QByteArray() << 0;
    // Blank but non-empty input gives the operation report and status 1, whereas empty input
    // passes quietly in emptyInputGivesEmptyOutput.
    QTest::newRow("case sentence on blanks only: the operation report")
        << QStringList{"case", "--mode", "sentence"} << QByteArray("   ") << QByteArray()
        << QByteArray("Sorry, an error has occurred while performing the operation:\n"
                      "Source: booIsWhitespace\n"
                      "Description: Position greater than length of text.\n"
                      "Try changing the text and try again.\n")
        << 1;

    // Remove.
    QTest::newRow("remove with no option changes nothing")
        << QStringList{"remove"} << QByteArray("> a\tb\n") << QByteArray("> a\tb\n")
        << QByteArray() << 0;
    // The ">" and the tab both go, and the space after ">" stays.
    QTest::newRow("remove --string --tabs")
        << QStringList{"remove", "--string", ">", "--tabs"} << QByteArray("> a\tb\n")
        << QByteArray(" ab\n") << QByteArray() << 0;
    // 1e2 is read as 100, the ASCII code of d, so both d's go.
    QTest::newRow("remove --code 1e2 takes out d")
        << QStringList{"remove", "--code", "1e2"} << QByteArray("dad") << QByteArray("a")
        << QByteArray() << 0;
    // The code is meant in Windows-1252 terms, yet the character is removed from UTF-8 input, all
    // of its bytes at once.
    QTest::newRow("remove --code 128 is the euro sign of Windows-1252")
        << QStringList{"remove", "--code", "128"} << QByteArray("5\xe2\x82\xac") << QByteArray("5")
        << QByteArray() << 0;
    // An empty --string overrides --tabs and even an unparsable --code: no change, no message,
    // status 0.
    QTest::newRow("remove --string \"\" changes nothing, whatever else is asked")
        << QStringList{"remove", "--string", "", "--tabs", "--code", "abc"} << QByteArray("a\tb\n")
        << QByteArray("a\tb\n") << QByteArray() << 0;
    // 255 lies outside the range the message names.
    QTest::newRow("remove --code 255 is refused")
        << QStringList{"remove", "--code", "255"} << QByteArray("x") << QByteArray()
        << AsciiRefusal << 1;

    // Replace.
    QTest::newRow("replace runs of spaces")
        << QStringList{"replace", "--find", "  ", "--with", " "} << QByteArray("a     b\n")
        << QByteArray("a b\n") << QByteArray() << 0;
    // Each CR LF, the final one included, counts as one break, hence the trailing space.
    QTest::newRow("replace line breaks by a space")
        << QStringList{"replace", "--find-line-break", "--with", " "} << QByteArray("a\r\nb\r\n")
        << QByteArray("a b ") << QByteArray() << 0;
    // The inserted break follows the input's LF style.
    QTest::newRow("replace tabs by line breaks, Unix style kept")
        << QStringList{"replace", "--find-tab", "--with-line-break"} << QByteArray("a\tb\n")
        << QByteArray("a\nb\n") << QByteArray() << 0;
    QTest::newRow("replace --with \"\" deletes")
        << QStringList{"replace", "--find", "x", "--with", ""} << QByteArray("axbx")
        << QByteArray("ab") << QByteArray() << 0;
    // Same one-scan rule as replacementHoldingTheTarget in the modFunctions tests.
    QTest::newRow("replace whose replacement holds the target ends")
        << QStringList{"replace", "--find", "R", "--with", "RR"} << QByteArray("RAR")
        << QByteArray("RRARR") << QByteArray() << 0;
    // The text "aab" has 3 characters, and its one ab grows by 2, so one scan gives 5; the bound
    // is 5 + 3 + 2^20 = 1048584, written with the system locale's digit grouping.
    QTest::newRow("replace that would grow without end is refused")
        << QStringList{"replace", "--find", "ab", "--with", "bbaa"} << QByteArray("aab")
        << QByteArray()
        << QStringLiteral("This replacement keeps forming new occurrences of the text it "
                          "replaces: the text grew past %1 characters, so it was stopped. "
                          "Nothing has been changed.\n")
               .arg(QLocale::system().toString(5 + 3 + (1 << 20)))
               .toUtf8()
        << 1;
}

void TestPrune::golden()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, message);
    QFETCH(int, status);
    const Run run = prune(arguments, input);
    // Standard error is compared first, so an unexpected message is the first mismatch reported.
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, output);
    QCOMPARE(run.status, status);
}

void TestPrune::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("hint");
    // With no command, the message points to --help.
    QTest::newRow("no command") << QStringList{} << QByteArray("prune --help");
    QTest::newRow("unknown command") << QStringList{"tidy"} << QByteArray("unknown command 'tidy'");
    QTest::newRow("unknown option") << QStringList{"wrap", "--wide"} << QByteArray("'wide'");
    QTest::newRow("missing value") << QStringList{"wrap", "--width"} << QByteArray("width");
    QTest::newRow("case without --mode") << QStringList{"case"} << QByteArray("--mode");
    QTest::newRow("case with an unknown mode") << QStringList{"case", "--mode", "shout"}
                                               << QByteArray("shout");
    QTest::newRow("replace without --with") << QStringList{"replace", "--find", "a"}
                                            << QByteArray("--with");
    QTest::newRow("replace with two finds")
        << QStringList{"replace", "--find", "a", "--find-tab", "--with", "b"} << QByteArray("--find");
    // Only one FILE argument is accepted.
    QTest::newRow("two files") << QStringList{"quote", "a", "b"} << QByteArray("FILE");
}

// Misuse must give status 2, no output and a one-line message holding the row's hint.
void TestPrune::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, hint);
    // Input is supplied so that a wrongly accepted command still has text to read.
    const Run run = prune(arguments, "text");
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(hint), run.err.constData());
    // Exactly one line break in the message.
    QCOMPARE(run.err.count('\n'), 1);
}

void TestPrune::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("contains");
    QTest::newRow("--help lists the commands") << QStringList{"--help"} << QByteArray("email-paragraphs");
    // The version line must hold "prune 3.0".
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("prune 3.0");
    QTest::newRow("wrap --help") << QStringList{"wrap", "--help"} << QByteArray("--width <N>");
    QTest::newRow("remove --help") << QStringList{"remove", "--help"} << QByteArray("--extra-spaces");
    QTest::newRow("rewrap --help: 72 proposed")
        << QStringList{"rewrap", "--help"} << QByteArray("(default 72)");
}

// Help and version go to standard output with status 0 and nothing on standard error.
void TestPrune::help()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, contains);
    const Run run = prune(arguments, QByteArray());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(contains), run.out.constData());
    QVERIFY(run.err.isEmpty());
}

void TestPrune::readsTheNamedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mail.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("> quoted\n> mail\n");
    file.close();
    // The file argument is read instead of standard input, which is left empty; unquote keeps the
    // file's final LF.
    const Run fromFile = prune({QStringLiteral("unquote"), path}, QByteArray());
    QCOMPARE(fromFile.out, QByteArray("quoted\nmail\n"));
    QCOMPARE(fromFile.status, 0);
    // "-" reads standard input.
    const Run fromDash = prune({QStringLiteral("unquote"), QStringLiteral("-")}, "> x\n");
    QCOMPARE(fromDash.out, QByteArray("x\n"));
}

void TestPrune::missingFileIsRefused()
{
    const Run run = prune({QStringLiteral("quote"), QStringLiteral("/nonexistent/notes.txt")},
                          QByteArray());
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    // The message names the path and the system error text, with nothing on standard output and
    // status 1.
    QCOMPARE(run.err, QByteArray("prune: /nonexistent/notes.txt: Error opening file: No such file "
                                 "or directory\n"));
}

void TestPrune::emptyInputGivesEmptyOutput_data()
{
    // The window's commands never run on an empty document; prune's neither.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("wrap") << QStringList{"wrap"};
    QTest::newRow("web-format") << QStringList{"web-format"};
    QTest::newRow("web-paragraphs") << QStringList{"web-paragraphs"};
    QTest::newRow("remove-tags") << QStringList{"remove-tags"};
    QTest::newRow("email-format") << QStringList{"email-format"};
    QTest::newRow("email-paragraphs") << QStringList{"email-paragraphs"};
    QTest::newRow("quote, which would write \"> \"") << QStringList{"quote"};
    QTest::newRow("unquote") << QStringList{"unquote"};
    QTest::newRow("case --mode sentence, which would report an error")
        << QStringList{"case", "--mode", "sentence"};
    QTest::newRow("case --mode title") << QStringList{"case", "--mode", "title"};
    QTest::newRow("remove --extra-spaces") << QStringList{"remove", "--extra-spaces"};
    QTest::newRow("replace") << QStringList{"replace", "--find", "a", "--with-line-break"};
    QTest::newRow("rewrap") << QStringList{"rewrap"};
    QTest::newRow("straighten") << QStringList{"straighten"};
    QTest::newRow("dehyphenate") << QStringList{"dehyphenate"};
}

// Every command in the table must exit 0 with both streams empty.
void TestPrune::emptyInputGivesEmptyOutput()
{
    QFETCH(QStringList, arguments);
    const Run run = prune(arguments, QByteArray());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 0);
}

void TestPrune::standardStreams_data()
{
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("status");
    // Closed streams: no file prune opens may take their place.
    QTest::newRow("standard output closed: nothing written anywhere")
        << ">&-" << QStringList{"remove"} << QByteArray()
        << QByteArray("prune: standard output is closed\n") << 1;
    // --version also checks that standard output is open before writing.
    QTest::newRow("--version with standard output closed")
        << ">&-" << QStringList{"--version"} << QByteArray()
        << QByteArray("prune: standard output is closed\n") << 1;
    // No FILE, so the closed standard input is an error.
    QTest::newRow("standard input closed, no FILE")
        << "<&-" << QStringList{"remove"} << QByteArray()
        << QByteArray("prune: standard input: Error opening file: Bad file descriptor (it is closed)\n")
        << 1;
    // FILE is swapped for the temporary file's path in standardStreams, so the closed standard
    // input is never read.
    QTest::newRow("standard input closed, a FILE given")
        << "<&-" << QStringList{"remove", "FILE"} << QByteArray("from the file\n") << QByteArray() << 0;
    // Without standard error, the result is still written and the status is 0.
    QTest::newRow("standard error closed: the result still written")
        << "2>&-" << QStringList{"remove"} << QByteArray("from the pipe\n") << QByteArray() << 0;
    // Every write is checked.
    QTest::newRow("--help onto a full disk")
        << ">/dev/full" << QStringList{"--help"} << QByteArray()
        << QByteArray("prune: standard output: Error writing the result: No space left on device\n")
        << 1;
    // Writing the result fails on /dev/full, and prune reports it with status 1 instead of exiting
    // 0.
    QTest::newRow("a result onto a full disk")
        << ">/dev/full" << QStringList{"remove"} << QByteArray()
        << QByteArray("prune: standard output: Error writing the result: No space left on device\n")
        << 1;
    // /dev/stdin is a pipe here, read like standard input itself.
    QTest::newRow("/dev/stdin on a pipe")
        << "" << QStringList{"remove", "/dev/stdin"} << QByteArray("from the pipe\n") << QByteArray()
        << 0;
}

// Writes "from the file\n" to a temporary notes.txt, puts its path wherever an argument holds
// FILE, and always pipes "from the pipe\n" to standard input. Which text appears shows which
// source prune read.
void TestPrune::standardStreams()
{
    QFETCH(QString, redirection);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, message);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QFile notes(file);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("from the file\n");
    notes.close();
    // Only the row that names FILE is changed; the others have no FILE to replace.
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    const Run run = pruneRedirected(redirection, arguments, "from the pipe\n");
    QCOMPARE(run.err, message);
    QCOMPARE(run.out, output);
    QCOMPARE(run.status, status);
}

// Creates a QCoreApplication, with no GUI, and runs the slots.
QTEST_GUILESS_MAIN(TestPrune)
#include "tst_prune.moc"
