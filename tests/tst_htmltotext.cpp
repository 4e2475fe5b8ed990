// Web Page to Text on pages and mails as they come: their layout, lists,
// tables, quotes, links, hidden content and broken mark-up, text that is no
// mark-up at all, and mark-up nested past reason.

#include "htmltotext.h"
#include "shown.h"

#include <QStringList>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Results separate lines with CR LF, so expected texts are joined the same way.
const QString CrLf = QStringLiteral("\r\n");

// Lines as the result writes them.
QString lines(const QStringList &each)
{
    return each.join(CrLf);
}

QString repeated(const char *s, int times)
{
    // Builds the long nesting and repetition inputs from a short UTF-8 fragment.
    return QString::fromUtf8(s).repeated(times);
}

} // namespace

// Each data slot fills rows of an html input and the text expected from htmlToText. Most test
// slots share compareWithoutLinks, links checks both modes, and deepNesting runs its rows on a
// thread with a small stack.
class TestHtmlToText : public QObject
{
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void blocks_data();
    void blocks();
    void references_data();
    void references();
    void preformatted_data();
    void preformatted();
    void lists_data();
    void lists();
    void tables_data();
    void tables();
    void quotes_data();
    void quotes();
    void hidden_data();
    void hidden();
    void images_data();
    void images();
    void links_data();
    void links();
    void plainText_data();
    void plainText();
    void deepNesting_data();
    void deepNesting();

private:
    // Declares the html and expected columns that every data slot except links_data uses.
    static void addColumns();
    static void compareWithoutLinks();
};

void TestHtmlToText::addColumns()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
}

void TestHtmlToText::compareWithoutLinks()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    // False selects the mode that writes no link addresses, as the links rows show.
    const QString got = htmlToText(html, false);
    // QVERIFY2 lets the failure message carry both strings as shown() renders them, instead of
    // QCOMPARE's default form.
    QVERIFY2(got == expected, qPrintable(QStringLiteral("got %1, expected %2").arg(shown(got), shown(expected))));
}

void TestHtmlToText::pages_data()
{
    addColumns();
    // A whole page in one row. Script and style content never appear, not even the paragraph
    // written inside the script. The nav becomes one line. References decode. Mis-nested b and i
    // keep their text in order. A list nested in an ordered item is indented two spaces. Table
    // cells are tab-separated. Stray end tags leave no trace.
    QTest::newRow("a news article: scripts, styles, entities, lists, a table, broken mark-up")
        << QStringLiteral(
               "<!DOCTYPE html>\n<html><head><title>Harbour News</title>\n"
               "<style>p { color: red }</style>\n"
               "<script>if (a < b) document.write(\"<p>never</p>\");</script>\n"
               "</head><body>\n"
               "<nav><a href=\"/\">Home</a> | <a href=\"/world\">World</a></nav>\n"
               "<article>\n<h1>Harbour reopens after the storms</h1>\n"
               "<p>The harbour reopened on Tuesday &mdash; three weeks after the storms &amp; floods.\n"
               "<p>Boats left at <b>dawn, <i>the ferry</b> at noon</i>.</p></p>\n"
               "<ol><li>Ferry: daily<li>Boats: from sunrise<ul><li>small craft<li>trawlers</ul>"
               "<li>Cranes: closed</ol>\n"
               "<table><tr><th>Tide<th>Time<tr><td>High<td>06:12<tr><td>Low<td>12:30</table>\n"
               "</div></span>\n"
               "<p>Costs: &euro;2.4&nbsp;million.</p>\n</article>\n"
               "<footer>&copy; Harbour News</footer>\n</body></html>\n")
        << lines({"Home | World", "", "Harbour reopens after the storms", "",
                  "The harbour reopened on Tuesday \u2014 three weeks after the storms & floods.", "",
                  "Boats left at dawn, the ferry at noon.", "",
                  "1. Ferry: daily", "2. Boats: from sunrise", "  - small craft", "  - trawlers",
                  "3. Cranes: closed", "",
                  "Tide\tTime", "High\t06:12", "Low\t12:30", "",
                  "Costs: \u20AC2.4 million.", "", "\u00A9 Harbour News"});
    // Consecutive divs become consecutive lines, and a div holding only a br becomes one empty
    // line. The "-- " separator keeps its trailing space. Lines of the blockquote take "> ", and
    // its empty line takes a bare ">".
    QTest::newRow("a mail: lines in divs, br, a signature and a quoted reply")
        << QStringLiteral(
               "<div dir=\"ltr\"><div>Hi Anna,</div><div><br></div>"
               "<div>the draft is attached.<br>Thanks!</div><div><br></div>-- <br>"
               "<div>Bob Smith<br>Example Ltd</div><br>"
               "<div class=\"gmail_quote\"><div>On Mon, Anna wrote:<br></div>"
               "<blockquote class=\"gmail_quote\" style=\"margin:0 0 0 .8ex\">"
               "<div>Can you send it?</div><div><br></div><div>Anna</div></blockquote></div></div>")
        << lines({"Hi Anna,", "", "the draft is attached.", "Thanks!", "", "-- ", "Bob Smith",
                  "Example Ltd", "", "On Mon, Anna wrote:", "", "> Can you send it?", ">", "> Anna"});
    // Paragraphs whose o:p holds only a no-break space count as empty, so each yields a single
    // empty line. Paragraphs inside cells stay on the row's line, separated by a tab.
    QTest::newRow("a mail from a word processor: empty paragraphs of a no-break space, a table")
        << QStringLiteral(
               "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head>"
               "<style>p.MsoNormal{margin:0}</style></head><body lang=EN-GB><div class=WordSection1>"
               "<p class=MsoNormal>Hello Tom,<o:p></o:p></p>"
               "<p class=MsoNormal><o:p>&nbsp;</o:p></p>"
               "<p class=MsoNormal>Please see the figures below.<o:p></o:p></p>"
               "<table class=MsoTableGrid border=1>"
               "<tr><td><p class=MsoNormal>Q1<o:p></o:p></p></td><td><p class=MsoNormal>1,200<o:p></o:p></p></td></tr>"
               "<tr><td><p class=MsoNormal>Q2<o:p></o:p></p></td><td><p class=MsoNormal>1,450<o:p></o:p></p></td></tr>"
               "</table><p class=MsoNormal><o:p>&nbsp;</o:p></p>"
               "<p class=MsoNormal>Regards,<br>Mary<o:p></o:p></p></div></body></html>")
        << lines({"Hello Tom,", "", "Please see the figures below.", "", "Q1\t1,200", "Q2\t1,450", "",
                  "Regards,", "Mary"});
    // Layout tables with a single cell do not turn the paragraphs inside into tab-separated cells.
    QTest::newRow("a newsletter laid out in nested tables keeps its paragraphs")
        << QStringLiteral(
               "<table width=\"100%\"><tr><td align=\"center\"><table width=\"600\"><tr><td>"
               "<h1>Spring news</h1><p>First paragraph.</p><p>Second paragraph.</p>"
               "</td></tr></table></td></tr></table>")
        << lines({"Spring news", "", "First paragraph.", "", "Second paragraph."});
}

void TestHtmlToText::pages()
{
    compareWithoutLinks();
}

void TestHtmlToText::blocks_data()
{
    addColumns();
    // Newlines and tabs inside a paragraph collapse with spaces into single spaces.
    QTest::newRow("each paragraph one line, one empty line between")
        << QStringLiteral("<p>one\n two\tthree</p><p>four</p>") << lines({"one two three", "", "four"});
    QTest::newRow("divs are consecutive lines") << QStringLiteral("<div>a</div><div>b</div>")
                                                << lines({"a", "b"});
    // One br ends a line and two leave one empty line. Four in a row still leave only one empty
    // line.
    QTest::newRow("br ends a line, two leave an empty one, more no more")
        << QStringLiteral("a<br>b<br><br>c<br><br><br><br>d") << lines({"a", "b", "", "c", "", "d"});
    QTest::newRow("empty paragraphs, a rule and a heading leave one empty line")
        << QStringLiteral("<p>a</p><p></p><p>&nbsp;</p><hr><h2>b</h2>") << lines({"a", "", "b"});
    // Leading empty lines and trailing breaks are trimmed, so the whole result is "a".
    QTest::newRow("no empty line at the start, no line break at the end")
        << QStringLiteral("<br><p>a</p><br>") << QStringLiteral("a");
    QTest::newRow("spaces collapse across elements and leave no line's ends")
        << QStringLiteral("<p> a <span> b </span>\n c </p>") << QStringLiteral("a b c");
    QTest::newRow("inline elements join what they split")
        << QStringLiteral("<p>co<b>op</b>er<span>ate</span></p>") << QStringLiteral("cooperate");
    // The div splits the span's text, so "a", "b" and "c" each get their own line.
    QTest::newRow("a block inside an inline element breaks its lines")
        << QStringLiteral("<span>a<div>b</div>c</span>") << lines({"a", "b", "c"});
    // No-break spaces are kept one for one and are not merged with ordinary spaces beside them. A
    // paragraph of only no-break and ordinary spaces counts as empty. Leading no-break spaces
    // indent the line.
    QTest::newRow("no-break spaces stay, merge with nothing, and make no line alone")
        << QStringLiteral("<p>a&nbsp;&nbsp;b &nbsp; c</p><p>&nbsp;&nbsp;indented</p><p>&nbsp; </p><p>d</p>")
        << lines({"a  b   c", "", "  indented", "", "d"});
    // The separator line keeps its trailing space, but a list item whose text is "-- " loses it,
    // giving "- --".
    QTest::newRow("a signature's separator keeps its space, a list item of dashes none")
        << QStringLiteral("Thanks<br>-- <br>Bob<ul><li>-- </ul>") << lines({"Thanks", "-- ", "Bob", "", "- --"});
    // The text follows the tree the parser builds from broken mark-up. The unclosed p becomes two
    // paragraphs, the mis-nested b and i keep their words in order, and the unclosed li items
    // become separate items.
    QTest::newRow("broken mark-up: unclosed p and li, mis-nested b and i, stray end tags")
        << QStringLiteral("<p>one<p>two <b>bold <i>both</b> italic</i></em></div><ul><li>x<li>y</ul>z")
        << lines({"one", "", "two bold both italic", "", "- x", "- y", "", "z"});
    // Removing the b and i tags must not join "<" with "div>" into a tag, or "&am" with "p;" into
    // a reference. Both stay literal text.
    QTest::newRow("taking a formatting tag out joins nothing into a tag or reference")
        << QStringLiteral("<p><<b>div>x &am<i>p;</i></p>") << QStringLiteral("<div>x &amp;");
    // Each unpaired surrogate becomes U+FFFD, while the proper pair of the emoji passes through.
    QTest::newRow("lone surrogates become replacement characters")
        << QStringLiteral("<p>a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00)
               + QStringLiteral("\U0001F600</p>")
        << QStringLiteral("a\uFFFDb\uFFFD\U0001F600");
    // Empty input and input that is only mark-up both give an empty result.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only mark-up") << QStringLiteral("<html><body><div></div></body></html>") << QString();
}

void TestHtmlToText::blocks()
{
    compareWithoutLinks();
}

void TestHtmlToText::references_data()
{
    addColumns();
    QTest::newRow("named")
        << QStringLiteral("<p>&amp; &lt; &gt; &quot; &apos; &copy; &eacute; &hellip;</p>")
        << QStringLiteral("& < > \" ' \u00A9 \u00E9 \u2026");
    QTest::newRow("decimal") << QStringLiteral("<p>&#65;&#233;&#8364;&#128512;</p>")
                             << QStringLiteral("A\u00E9\u20AC\U0001F600");
    QTest::newRow("hexadecimal") << QStringLiteral("<p>&#x41;&#xE9;&#X20AC;&#x1F600;</p>")
                                 << QStringLiteral("A\u00E9\u20AC\U0001F600");
    QTest::newRow("decoded mark-up stays text")
        << QStringLiteral("<p>&lt;script&gt;alert(1)&lt;/script&gt; &lt;b&gt;</p>")
        << QStringLiteral("<script>alert(1)</script> <b>");
    // A legacy name written without its semicolon, "&copy", still decodes. "&T" in "AT&T" is left
    // as written.
    QTest::newRow("an old name without its semicolon; an ampersand that is none")
        << QStringLiteral("<p>AT&T &copy 2024</p>") << QStringLiteral("AT&T \u00A9 2024");
    // As the expected text shows, numeric references in the C1 range map through the Windows-1252
    // table.
    QTest::newRow("numbers of the C1 controls read as Windows-1252")
        << QStringLiteral("<p>&#150;&#x93;</p>") << QStringLiteral("\u2013\u201C");
    // Zero, a surrogate code point and a value past U+10FFFF each become U+FFFD.
    QTest::newRow("numbers of no character")
        << QStringLiteral("<p>&#0;&#xD800;&#x110000;</p>") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
    QTest::newRow("every way to write a no-break space")
        << QStringLiteral("<p>a&nbsp;b&#160;c&#xA0;d&NonBreakingSpace;e\u00A0f</p>")
        << QStringLiteral("a b c d e f");
    // Inside MathML the CDATA section is text, so its "<b>" and "&" appear literally.
    QTest::newRow("a section of character data in MathML is text, never mark-up")
        << QStringLiteral("<p>x <math><mi><![CDATA[a<b> & c]]></mi></math> y</p>")
        << QStringLiteral("x a<b> & c y");
    // Outside foreign content the section reads as a comment that ends at the first ">", so "b]]"
    // vanishes and only "ac" remains.
    QTest::newRow("outside SVG and MathML it is a comment up to the first \">\"")
        << QStringLiteral("<p>a<![CDATA[b]]>c</p>") << QStringLiteral("ac");
    // The parser asserts on this one, which stopped the whole program.
    QTest::newRow("a section in SVG inside a table, left open")
        << QStringLiteral("<table><svg><foreignobject><![CDATA[d]]><") << QString();
}

void TestHtmlToText::references()
{
    compareWithoutLinks();
}

void TestHtmlToText::preformatted_data()
{
    addColumns();
    // The newline right after the pre start tag is not a line. After that, spaces, tabs and empty
    // lines are kept exactly.
    QTest::newRow("pre keeps its spaces, tabs and lines")
        << QStringLiteral("<p>Run this:</p><pre>\n  make  all\n\tinstall --prefix=/usr\n\n\ndone</pre>"
                          "<p>Then restart.</p>")
        << lines({"Run this:", "", "  make  all", "\tinstall --prefix=/usr", "", "", "done", "",
                  "Then restart."});
    // The final newline only ends "a", so the block boundary adds just one empty line before "b".
    QTest::newRow("its last line break ends its last line")
        << QStringLiteral("<pre>a\n</pre>b") << lines({"a", "", "b"});
    QTest::newRow("references in it, a no-break space a space")
        << QStringLiteral("<pre>&lt;b&gt; &amp;&nbsp;x</pre>") << QStringLiteral("<b> & x");
    // Quoting applies to the pre's own lines: the empty line gets a bare ">", and the indentation
    // follows "> ".
    QTest::newRow("quoted, its lines and empty lines take the quote")
        << QStringLiteral("<blockquote><pre>x\n\n  y</pre></blockquote>") << lines({"> x", ">", ">   y"});
    // xmp content is raw text: neither its tags nor its references are interpreted.
    QTest::newRow("xmp shows its mark-up as text")
        << QStringLiteral("<xmp><b>bold</b>  &amp;</xmp>") << QStringLiteral("<b>bold</b>  &amp;");
    // plaintext takes everything after it as text up to the end of input, with line breaks and
    // spaces kept.
    QTest::newRow("plaintext runs to the end as text")
        << QStringLiteral("<p>a</p><plaintext><i>x</i>\n  y") << lines({"a", "", "<i>x</i>", "  y"});
}

void TestHtmlToText::preformatted()
{
    compareWithoutLinks();
}

void TestHtmlToText::lists_data()
{
    addColumns();
    // Each nesting level indents by two more spaces, and unordered items start with "- ".
    QTest::newRow("nested unordered lists, two spaces a level")
        << QStringLiteral("<ul><li>a<ul><li>b<ul><li>c</ul></ul><li>d</ul>")
        << lines({"- a", "  - b", "    - c", "- d"});
    QTest::newRow("an ordered list inside an unordered one")
        << QStringLiteral("<ul><li>x<ol><li>y<li>z</ol></ul>") << lines({"- x", "  1. y", "  2. z"});
    // start sets the first number. value renumbers its item, and later items count on from it: 20,
    // then 21.
    QTest::newRow("start and value") << QStringLiteral("<ol start=\"7\"><li>g<li value=\"20\">t<li>u</ol>")
                                     << lines({"7. g", "20. t", "21. u"});
    // Paragraphs within one item are separated without an empty line, and the second aligns with
    // the text after "- ".
    QTest::newRow("paragraphs inside items are lines of the item")
        << QStringLiteral("<ul><li><p>first para</p><p>second para</p><li>next</ul>")
        << lines({"- first para", "  second para", "- next"});
    // Continuation lines are indented by the width of the marker, three characters for "1. ".
    // Inside an item, a double br leaves no empty line.
    QTest::newRow("further lines align with the item's text")
        << QStringLiteral("<ol><li>one<br>more<br><br>still</ol>") << lines({"1. one", "   more", "   still"});
    QTest::newRow("a list is separated from the text around it")
        << QStringLiteral("before<ul><li>a</ul><p>after</p>") << lines({"before", "", "- a", "", "after"});
    // Empty items, items holding only spaces and an image without alt yield no line and take no
    // number, so "b" is 2.
    QTest::newRow("items without text are left out and not counted")
        << QStringLiteral("<ol><li>a<li><li>  <li><img src=x.png><li>b</ol>") << lines({"1. a", "2. b"});
    // Each description is indented two spaces under its term, with no empty lines between them.
    QTest::newRow("terms and their descriptions")
        << QStringLiteral("<dl><dt>Term<dd>Desc one<dd>Desc two<dt>T2<dd>D3</dl>")
        << lines({"Term", "  Desc one", "  Desc two", "T2", "  D3"});
    QTest::newRow("an item outside any list") << QStringLiteral("<li>stray</li>") << QStringLiteral("- stray");
}

void TestHtmlToText::lists()
{
    compareWithoutLinks();
}

void TestHtmlToText::tables_data()
{
    addColumns();
    // Header and data cells are treated alike.
    QTest::newRow("cells separated by a tab, rows consecutive lines")
        << QStringLiteral("<table><tr><th>A<th>B<tr><td>1<td>2</table>") << lines({"A\tB", "1\t2"});
    // Empty cells between filled ones keep their tab. Leading and trailing empty cells, including
    // one holding only a no-break space, leave none.
    QTest::newRow("an empty cell between two keeps its tab, none at the ends")
        << QStringLiteral("<table><tr><td><td>x<td><td>z<td>&nbsp;</table>") << QStringLiteral("x\t\tz");
    QTest::newRow("spaces around cells go")
        << QStringLiteral("<table><tr><td> a </td> <td> b </td></tr></table>") << QStringLiteral("a\tb");
    QTest::newRow("a table is separated from the text, its caption a line of it")
        << QStringLiteral("<p>t</p><table><caption>Tides</caption><tr><td>High<td>6</table>after")
        << lines({"t", "", "Tides", "High\t6", "", "after"});
    // Text inside the table but outside any cell is placed before the table by the parser, so it
    // comes first, separated by an empty line.
    QTest::newRow("text inside a table but outside its cells comes before it")
        << QStringLiteral("<table>lost<tr><td>x</table>") << lines({"lost", "", "x"});
}

void TestHtmlToText::tables()
{
    compareWithoutLinks();
}

void TestHtmlToText::quotes_data()
{
    addColumns();
    // Inside a quote, the empty line between paragraphs keeps a bare ">".
    QTest::newRow("paragraphs of a quote keep the quote between them")
        << QStringLiteral("<p>He wrote:</p><blockquote><p>one</p><p>two</p></blockquote><p>Yes.</p>")
        << lines({"He wrote:", "", "> one", ">", "> two", "", "Yes."});
    // Nested marks stand together with no space between them, as ">>".
    QTest::newRow("nested quotes")
        << QStringLiteral("<blockquote>outer<blockquote>inner</blockquote>outer again</blockquote>")
        << lines({"> outer", ">", ">> inner", ">", "> outer again"});
    QTest::newRow("a quote of lines from a mail program")
        << QStringLiteral("<blockquote type=\"cite\">line one<br>line two<br><br>para</blockquote>")
        << lines({"> line one", "> line two", ">", "> para"});
    QTest::newRow("a list in a quote") << QStringLiteral("<blockquote><ul><li>a<ul><li>b</ul></ul></blockquote>")
                                       << lines({"> - a", ">   - b"});
    QTest::newRow("a quote in a list item") << QStringLiteral("<ul><li>a<blockquote>q</blockquote></ul>")
                                            << lines({"- a", "  > q"});
    // Thirty nested quotes show only 24 marks: the prefix stops growing there.
    QTest::newRow("quotes deeper than the prefix shows")
        << repeated("<blockquote>", 30) + QStringLiteral("x") << QString(24, QLatin1Char('>')) + QStringLiteral(" x");
}

void TestHtmlToText::quotes()
{
    compareWithoutLinks();
}

void TestHtmlToText::hidden_data()
{
    addColumns();
    // The hidden attribute hides its element, as does display none written in any case, with
    // spaces around the colon, or with !important. display inline and mso-display none leave text
    // visible.
    QTest::newRow("the hidden attribute; display none in any case and spacing")
        << QStringLiteral("<p>a<span hidden>b</span>c<span style=\"color:red;DISPLAY : None !important\">d</span>"
                          "e<span style=\"display:inline\">f</span><span style=\"mso-display:none\">g</span></p>")
        << QStringLiteral("acefg");
    // Only text inside the hidden font and b goes. The i that the parser reopens after the font
    // closes is visible, so "d" stays.
    QTest::newRow("a hidden formatting element, mis-nested")
        << QStringLiteral("<p>a<font style=\"display:none\">b<i>c</font>d</i>e<b hidden>f</b>g</p>")
        << QStringLiteral("adeg");
    // Form controls and embedded content contribute none of their text, so only "x" and "y"
    // remain.
    QTest::newRow("controls and embedded things")
        << QStringLiteral("<p>x<input value=v><button>Go</button><select><option>o</option></select>"
                          "<textarea>t</textarea><iframe>i</iframe><object>o</object>"
                          "<svg><text>s</text></svg><canvas>c</canvas><video>v</video><audio>a</audio>y</p>")
        << QStringLiteral("xy");
    // The title and everything else in the head go along with scripts, styles, templates, noscript
    // and comments.
    QTest::newRow("head, scripts, styles, templates, noscript and comments")
        << QStringLiteral("<html><head><title>T</title><style>p{}</style>"
                          "<script>var a = \"<p>no</p>\";</script></head><body><!-- c -->"
                          "<noscript>ns</noscript><template><p>tpl</p></template><p>body</p></body></html>")
        << QStringLiteral("body");
    // A hidden block removes its lines and their separating empty lines, so "a" and "c" have one
    // empty line between them.
    QTest::newRow("a hidden block takes its lines along")
        << QStringLiteral("<p>a</p><div hidden><p>b</p></div><p>c</p>") << lines({"a", "", "c"});
}

void TestHtmlToText::hidden()
{
    compareWithoutLinks();
}

void TestHtmlToText::images_data()
{
    addColumns();
    // Alt text stands inline in place of the image.
    QTest::newRow("alt text within the line")
        << QStringLiteral("<p>See <img src=a.png alt=\"the map\"> here</p>") << QStringLiteral("See the map here");
    // An image with no alt, or an empty one, adds nothing.
    QTest::newRow("without alt, with an empty one")
        << QStringLiteral("<p>a<img src=b.png>b<img alt=\"\">c</p>") << QStringLiteral("abc");
    // The alt value is decoded once and then kept as literal text, tags included.
    QTest::newRow("alt text is text, mark-up in it too")
        << QStringLiteral("<img alt=\"<b>bold</b> &amp; more\">") << QStringLiteral("<b>bold</b> & more");
}

void TestHtmlToText::images()
{
    compareWithoutLinks();
}

void TestHtmlToText::links_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("withoutLinks");
    QTest::addColumn<QString>("withLinks");
    // With links on, an address that differs from the link text follows it in angle brackets,
    // before the sentence's full stop.
    QTest::newRow("an address that differs from the text")
        << QStringLiteral("<p>Read <a href=\"https://example.org/story\">the story</a>.</p>")
        << QStringLiteral("Read the story.") << QStringLiteral("Read the story <https://example.org/story>.");
    // Text naming the same place as the address, here differing in scheme, letter case and
    // trailing slash, gets no appended address.
    QTest::newRow("the text is the address") << QStringLiteral("<a href=\"https://Example.org/\">example.org</a>")
                                             << QStringLiteral("example.org") << QStringLiteral("example.org");
    QTest::newRow("mailto with the address as text")
        << QStringLiteral("<a href=\"mailto:anna@example.org\">anna@example.org</a>")
        << QStringLiteral("anna@example.org") << QStringLiteral("anna@example.org");
    // A mailto link with a name as its text gets the full mailto address appended.
    QTest::newRow("mailto with a name as text")
        << QStringLiteral("<a href=\"mailto:anna@example.org\">Anna</a>") << QStringLiteral("Anna")
        << QStringLiteral("Anna <mailto:anna@example.org>");
    // Fragment links and a javascript address, even with a leading space and mixed case, never get
    // an address appended.
    QTest::newRow("links within the page and scripts")
        << QStringLiteral("<a href=\"#top\">top</a> <a href=\" JavaScript:void(0)\">menu</a>")
        << QStringLiteral("top menu") << QStringLiteral("top menu");
    QTest::newRow("an anchor without an address") << QStringLiteral("<a name=\"x\">anchor</a>")
                                                  << QStringLiteral("anchor") << QStringLiteral("anchor");
    // The appended address is decoded, so "&amp;" becomes "&".
    QTest::newRow("the address decoded") << QStringLiteral("<a href=\"/s?a=1&amp;b=2\">s</a>")
                                         << QStringLiteral("s") << QStringLiteral("s </s?a=1&b=2>");
    // An image link writes its alt text, then the address. A link holding only an image without
    // alt contributes just its address.
    QTest::newRow("an image as the link")
        << QStringLiteral("<a href=\"/home\"><img src=logo.png alt=Home></a> <a href=\"/x\"><img src=y.png></a>")
        << QStringLiteral("Home") << QStringLiteral("Home </home> </x>");
}

void TestHtmlToText::links()
{
    QFETCH(QString, html);
    QFETCH(QString, withoutLinks);
    QFETCH(QString, withLinks);
    // The same input is converted in both modes and must differ only in the appended addresses.
    QCOMPARE(htmlToText(html, false), withoutLinks);
    QCOMPARE(htmlToText(html, true), withLinks);
}

void TestHtmlToText::plainText_data()
{
    addColumns();
    // Input with no HTML tag is read as plain text. Single breaks join lines with a space, blank
    // lines separate paragraphs, and several blank lines still give only one empty line.
    QTest::newRow("a plain-text mail keeps its paragraphs, each one line")
        << QStringLiteral("Hi Bob,\r\n\r\nthe meeting\r\nmoves to Tuesday.\r\n\r\n\r\nCheers,\r\nAnna")
        << lines({"Hi Bob,", "", "the meeting moves to Tuesday.", "", "Cheers, Anna"});
    // Angle-bracketed addresses and unknown names in brackets do not make the input HTML, so they
    // stay as written.
    QTest::newRow("addresses in angle brackets stay as written")
        << QStringLiteral("On Monday, Anna <anna@example.org> wrote:\n\nyes </x> <Name Surname>")
        << lines({"On Monday, Anna <anna@example.org> wrote:", "", "yes </x> <Name Surname>"});
    QTest::newRow("lines of blanks separate paragraphs, spaces collapse")
        << QStringLiteral("  one  \n \t \ntwo\tthree  ") << lines({"one", "", "two three"});
    QTest::newRow("references are decoded") << QStringLiteral("Tom &amp; Jerry") << QStringLiteral("Tom & Jerry");
    QTest::newRow("a comparison is no mark-up")
        << QStringLiteral("a < b and c > d\n\nnext") << lines({"a < b and c > d", "", "next"});
    // A single known tag such as br makes the whole input HTML. The blank line then collapses into
    // a space, while br still breaks the line.
    QTest::newRow("one tag of HTML's makes it a page")
        << QStringLiteral("first\n\nsecond<br>third") << lines({"first second", "third"});
    // Six hundred bracketed addresses, more than the nesting followed, all stay text, joined by
    // spaces onto one line.
    QTest::newRow("more addresses than the nesting is followed")
        << repeated("<a@example.org>\n", 600) << QStringList(600, QStringLiteral("<a@example.org>")).join(' ');
    // Input of only blanks and line breaks gives an empty result.
    QTest::newRow("only blanks") << QStringLiteral(" \r\n\t\r\n ") << QString();
}

void TestHtmlToText::plainText()
{
    compareWithoutLinks();
}

// Pages nested far deeper than any real one. gumbo alone takes half a minute
// and more over the divs, allocates hundreds of megabytes for the unclosed
// formatting, and overflows the stack freeing the spans. Each runs on a
// thread with a small stack, as a worker thread may have.
void TestHtmlToText::deepNesting_data()
{
    addColumns();
    // However deep the wrapping, only the text itself comes out.
    QTest::newRow("100,000 divs") << repeated("<div>", 100000) + QStringLiteral("deep") << QStringLiteral("deep");
    QTest::newRow("100,000 b") << repeated("<b>", 100000) + QStringLiteral("deep") << QStringLiteral("deep");
    QTest::newRow("300,000 spans") << repeated("<span>", 300000) + QStringLiteral("deep") << QStringLiteral("deep");
    QTest::newRow("table soup")
        << repeated("<table>", 20000) + repeated("<table><tr><td>", 20000) + QStringLiteral("deep")
        << QStringLiteral("deep");
    QTest::newRow("divs in a table, each set in the one before")
        << QStringLiteral("<table>") + repeated("<div>", 100000) + QStringLiteral("deep") << QStringLiteral("deep");
    // Two thousand unclosed b and i pairs come before three thousand paragraphs, each of which
    // would reopen that formatting. The result is still just the "x" lines, with one empty line
    // between each pair.
    QTest::newRow("unclosed formatting before many paragraphs")
        << QStringLiteral("<p>") + repeated("<b class=\"c\"><i id=\"i\">", 2000) + QStringLiteral("</p>")
               + repeated("<p>x", 3000)
        << QStringList(3000, QStringLiteral("x")).join(CrLf + CrLf);
    // Text after the closing tags is still placed on its own line, even past the depth followed.
    QTest::newRow("past the depth followed, all text stays")
        << repeated("<div>", 1000) + QStringLiteral("a") + repeated("</div>", 1000) + QStringLiteral("b")
        << lines({"a", "b"});
    // Five thousand nested lists indent by at most 24 spaces.
    QTest::newRow("lists nested thousands deep")
        << repeated("<ul><li>", 5000) + QStringLiteral("x") << QString(24, QLatin1Char(' ')) + QStringLiteral("- x");
    QTest::newRow("a tag with 100,000 attributes")
        << QStringLiteral("<div") + repeated(" a", 100000) + QStringLiteral(">x") << QStringLiteral("x");
    QTest::newRow("50,000 html tags, each with an attribute")
        << repeated("<html lang=en>", 50000) + QStringLiteral("x") << QStringLiteral("x");
}

void TestHtmlToText::deepNesting()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QString got;
    // The lambda writes got by reference. got is read only after wait() returns, when the thread
    // has finished.
    std::unique_ptr<QThread> worker(QThread::create([&] { got = htmlToText(html, true); }));
    // The stack size has to be set before start(). At 256 KiB, deep recursion in the conversion
    // fails here rather than passing on a main thread's larger stack.
    worker->setStackSize(256 * 1024);
    worker->start();
    QVERIFY(worker->wait());
    // Only the first 300 characters of each string go into the message, so a huge result does not
    // flood the log.
    QVERIFY2(got == expected, qPrintable(QStringLiteral("got %1, expected %2").arg(shown(got.left(300)),
                                                                                  shown(expected.left(300)))));
}

// No application object is created. The conversion and QThread run without one.
QTEST_APPLESS_MAIN(TestHtmlToText)
#include "tst_htmltotext.moc"
