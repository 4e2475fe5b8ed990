// Web Page to Text: line breaks only as CR LF and none at either end; no two
// empty lines in a row, and no stray blanks on a line, outside preformatted
// text; text without mark-up comes back as its paragraphs, each one line, and
// such a result converts to itself; what a script, style, title or textarea
// holds never shows; everything inside a blockquote is quoted, and nothing
// inside a list item is separated by an empty line. Amplified inputs, many of
// them deep nesting, must not slow the conversion past the fuzzer's limit.
//
// Input: flags, text. The lowest bit of the flags asks for link addresses.

#include "fuzzsupport.h"
#include "htmltotext.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>

using fuzz::check;
using fuzz::shown;

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool holdsAny(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isHtmlSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// A line with no text: nothing, or quote marks and indentation alone. A
// text ">" looks the same; it can come only from a ">" that follows no "<",
// or from a reference.
bool isEmptyLine(const QString &line, bool quoteMarksAreText)
{
    for (QChar c : line)
        if (c != u' ' && (c != u'>' || quoteMarksAreText))
            return false;
    return true;
}

bool hasTextGreaterThan(const QString &text)
{
    bool tagOpen = false;
    for (QChar c : text) {
        if (c == u'<')
            tagOpen = true;
        else if (c == u'>' && !std::exchange(tagOpen, false))
            return true;
    }
    return text.contains(u'&');
}

// The characters a text is read as: NUL goes, and a control character, a
// noncharacter or a lone surrogate becomes U+FFFD.
QString asRead(const QString &text)
{
    QString out;
    for (char32_t c : text.toUcs4()) {
        if (c == 0)
            continue;
        const bool control = (c < 0x20 && !isHtmlSpace(c)) || (c >= 0x7F && c <= 0x9F);
        const bool nonCharacter = (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (control || nonCharacter || surrogate)
            c = 0xFFFD;
        // Not QString::fromUcs4, which reads a U+FEFF at its start as a byte
        // order mark and drops it.
        out += QStringView(QChar::fromUcs4(c));
    }
    return out;
}

// Text without mark-up, references and no-break spaces as its paragraphs:
// runs of lines between blank ones, each made one line with single spaces.
// Line breaks are read before anything else, so a CR, NUL and LF are two.
QString paragraphsOf(const QString &text)
{
    QString unified = text;
    unified.replace(CrLf, QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    unified = asRead(unified);
    QStringList paragraphs;
    QStringList words;
    const auto endParagraph = [&] {
        if (!words.isEmpty())
            paragraphs << words.join(QLatin1Char(' '));
        words.clear();
    };
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\f]+"));
    for (const QString &line : unified.split(QLatin1Char('\n'))) {
        bool blank = true;
        for (const QString &word : line.split(blanks)) {
            if (!word.isEmpty()) {
                words << word;
                blank = false;
            }
        }
        if (blank)
            endParagraph();
    }
    endParagraph();
    return paragraphs.join(CrLf + CrLf);
}

void checkLineBreaks(const QString &out, const QByteArray &details)
{
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == u'\r' && (i + 1 == out.size() || out[i + 1] != u'\n'))
            fuzz::fail("a CR only before an LF", details);
        if (out[i] == u'\n' && (i == 0 || out[i - 1] != u'\r'))
            fuzz::fail("an LF only after a CR", details);
    }
    check(!out.startsWith(CrLf) && !out.endsWith(CrLf), "no line break at either end", details);
}

void checkNoEmptyLinesInARow(const QStringList &lines, bool quoteMarksAreText, const QByteArray &details)
{
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (isEmptyLine(lines[i - 1], quoteMarksAreText) && isEmptyLine(lines[i], quoteMarksAreText))
            fuzz::fail("never two empty lines in a row", details);
}

// After a line's quote marks and indentation: single spaces between words,
// and no blank at the end but the one of a signature's "-- ".
void checkBlanks(const QStringList &lines, const QByteArray &details)
{
    static const QRegularExpression prefix(QStringLiteral("^[> ]*"));
    static const QRegularExpression signature(QStringLiteral("^[> ]*-- $"));
    for (const QString &line : lines) {
        const QString text = line.mid(prefix.match(line).capturedLength());
        if (text.contains(QLatin1String("  ")) || text.contains(QLatin1String(" \t"))
            || text.contains(QLatin1String("\t ")) || line.startsWith(QLatin1Char('\t')))
            fuzz::fail("blanks between words are single", details + "\nline " + shown(line));
        const bool trailing = line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t'));
        if (trailing && !signature.match(line).hasMatch())
            fuzz::fail("no blank at the end of a line", details + "\nline " + shown(line));
    }
}

// Converting again changes nothing where the result reads back as the same
// paragraphs: no mark-up, no preformatted blanks, and every line a
// paragraph of its own.
void checkReadsBack(const QString &out, const QStringList &lines, bool withLinks, const QByteArray &details)
{
    if (out.contains(u'<') || out.contains(u'&') || out.contains(u'\t') || out.contains(u'\f')
        || out.contains(QLatin1String("  ")))
        return;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(u' ') || line.endsWith(u' ') || (i > 0 && !line.isEmpty() && !lines[i - 1].isEmpty()))
            return;
    }
    check(htmlToText(out, withLinks) == out, "a result of paragraphs converts to itself", details);
}

// What mark-up around the text does to all of it.
void checkSurroundings(const QString &text, bool withLinks, bool preformatted, bool quoteMarksAreText,
                       const QByteArray &details)
{
    for (const char *hiding : {"script", "style", "title", "textarea"}) {
        if (text.contains(QLatin1String("</") + QLatin1String(hiding), Qt::CaseInsensitive))
            continue;
        const QString hidden = htmlToText(QStringLiteral("<%1>").arg(QLatin1String(hiding)) + text
                                              + QStringLiteral("</%1>").arg(QLatin1String(hiding)),
                                          withLinks);
        if (!hidden.isEmpty())
            fuzz::fail("nothing a script, style, title or textarea holds shows",
                       details + "\nin " + hiding + " " + shown(hidden));
    }

    if (!text.contains(QLatin1String("blockquote"), Qt::CaseInsensitive)) {
        const QString quoted = htmlToText(QStringLiteral("<blockquote>") + text, withLinks);
        if (!quoted.isEmpty())
            for (const QString &line : quoted.split(CrLf))
                if (!line.startsWith(u'>'))
                    fuzz::fail("every line inside a blockquote is quoted", details + "\nquoted " + shown(quoted));
    }

    if (!preformatted && !holdsAny(text, {"li", "ul"})) {
        const QString item = htmlToText(QStringLiteral("<ul><li>") + text, withLinks);
        if (!item.isEmpty())
            for (const QString &line : item.split(CrLf))
                if (isEmptyLine(line, quoteMarksAreText))
                    fuzz::fail("nothing inside a list item is separated by an empty line",
                               details + "\nitem " + shown(item));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    const bool withLinks = flags & 1;
    QString text = input.text();
    const bool amplified = fuzz::amplify(flags);
    if (amplified)
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
    const QByteArray details = "text " + shown(text) + (withLinks ? " with links" : "");

    const QString out = htmlToText(text, withLinks);
    const QByteArray outDetails = details + "\nout " + shown(out);
    checkLineBreaks(out, outDetails);
    const QStringList lines = out.split(CrLf);

    const bool preformatted = holdsAny(text, {"<pre", "<xmp", "<listing", "<plaintext"});
    const bool quoteMarksAreText = hasTextGreaterThan(text);
    if (!preformatted) {
        checkNoEmptyLinesInARow(lines, quoteMarksAreText, outDetails);
        if (!text.contains(u'&') && !text.contains(u'\u00A0'))
            checkBlanks(lines, outDetails);
    }

    if (!text.contains(u'<') && !text.contains(u'&') && !text.contains(u'\u00A0')) {
        const QString expected = paragraphsOf(text);
        if (out != expected)
            fuzz::fail("text without mark-up comes back as its paragraphs",
                       outDetails + "\nexpected " + shown(expected));
    }

    // The amplified inputs test the speed of one conversion.
    if (amplified)
        return 0;
    checkReadsBack(out, lines, withLinks, outDetails);
    if (!text.contains(QLatin1String("href"), Qt::CaseInsensitive))
        check(htmlToText(text, !withLinks) == out, "without links, link addresses change nothing", outDetails);
    checkSurroundings(text, withLinks, preformatted, quoteMarksAreText, details);
    return 0;
}
