// Web Page Format, Format With Paragraphs, Remove Tags, and the line joining
// and paragraph steps that the e-mail commands share.
//
// Input: flags, text, separator. The low two bits of the flags choose what
// joinLines and indentParagraphs remove first.

#include "fuzzsupport.h"
#include "literal.h"
#include "webformat.h"
#include "webparagraphs.h"

using fuzz::check;
using fuzz::shown;

namespace {

// Texts up to this length are compared with the literal steps.
constexpr qsizetype LiteralLength = 1000;

// Each step is a literal procedure that may give up; then so does the whole.
using Text = std::optional<QString>;

// Once a step gives up, the empty optional passes through every later step, so the whole chain
// gives up.
Text replaced(Text text, const QString &target, const QString &replacement)
{
    if (text && !literal::ReplaceAll(*text, target, replacement))
        return std::nullopt;
    return text;
}

// QuoteMarks removes every ">" character, and Tags uses the literal tag stripper. The final return
// covers a value outside the listed cases.
Text removedFirst(const QString &text, Removed removed)
{
    switch (removed) {
    case Removed::Nothing: return text;
    case Removed::QuoteMarks: {
        QString w = text;
        return literal::RemoveAll(w, QStringLiteral(">")) ? Text(w) : std::nullopt;
    }
    case Removed::Tags: return literal::strRemoveTags(text);
    }
    return text;
}

// Tracing "a\r\n\tb" with nothing removed: CR LF becomes a space, giving "a \tb"; the tab becomes
// a space, giving "a  b"; the double space collapses, giving "a b".
Text literalJoinLines(const QString &text, Removed removed)
{
    Text w = removedFirst(text, removed);
    w = replaced(w, literal::CrLf, QStringLiteral(" "));
    w = replaced(w, QStringLiteral("\t"), QStringLiteral(" "));
    return replaced(w, QStringLiteral("  "), QStringLiteral(" "));
}

// Tags are stripped only with at least two "<" and two ">". "a<b>c" has one of each, so it keeps
// its brackets.
Text literalWebFormat(const QString &text)
{
    const bool tags = literal::lngCountOccurrences(text, QStringLiteral("<")) > 1
        && literal::lngCountOccurrences(text, QStringLiteral(">")) > 1;
    const Text w = literalJoinLines(text, tags ? Removed::Tags : Removed::Nothing);
    return w ? Text(literal::trimSpaces(*w)) : std::nullopt;
}

// The separator becomes a paragraph break (CR LF, then a tab), spaces before line breaks and after
// a break's tab are dropped, and a tab opens the text. A trailing break, 3 characters, is chopped.
Text literalIndentParagraphs(const QString &text, const QString &separator, Removed removed)
{
    const QString paragraphBreak = QStringLiteral("\r\n\t");
    Text w = literalJoinLines(text, removed);
    w = replaced(w, separator, paragraphBreak);
    w = replaced(w, QStringLiteral(" \r\n"), literal::CrLf);
    w = replaced(w, QStringLiteral("\r\n\t "), paragraphBreak);
    if (!w)
        return w;
    QString out = QLatin1Char('\t') + literal::trimSpaces(*w);
    if (out.endsWith(paragraphBreak))
        out.chop(3);
    return out;
}

// find is 1-based and gives 0 for none. Tags are stripped only when both "<" and ">" occur and
// neither is the first character, so "<b>x" keeps its tag.
Text literalWebParagraphs(const QString &text, const QString &separator)
{
    const qsizetype lt = literal::find(text, QStringLiteral("<"));
    const qsizetype gt = literal::find(text, QStringLiteral(">"));
    return literalIndentParagraphs(text, separator,
                                   lt >= 2 && gt >= 2 ? Removed::Tags : Removed::Nothing);
}

// When the literal steps gave up on their budget, there is nothing to compare, and the property is
// skipped for that input.
void compare(const char *property, const QString &got, const Text &expected,
             const QByteArray &details)
{
    if (expected)
        check(got == *expected, property,
              details + "\ngot " + shown(got) + "\nexpected " + shown(*expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString text = input.text();
    const QString separator = input.text();
    // The two low bits give 0 to 3, and the modulo folds 3 onto 0.
    const Removed removed = Removed((flags & 0x03) % 3);
    const QByteArray details = "text " + shown(text) + "\nseparator " + shown(separator)
        + "\nremoved " + QByteArray::number(int(removed));

    // On amplified texts only cheap properties are checked. The last three calls are run for their
    // running time alone, and their results are dropped.
    if (fuzz::amplify(flags)) {
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
        const QString stripped = strRemoveTags(text);
        check(stripped.size() <= text.size(), "taking tags out never grows the text");
        const QString formatted = webFormat(text);
        check(!formatted.contains(QLatin1String("  ")), "Web Page Format leaves no run of spaces");
        joinLines(text, removed);
        webParagraphs(text, separator);
        indentParagraphs(text, separator, removed);
        return 0;
    }

    const QString stripped = strRemoveTags(text);
    const QString formatted = webFormat(text);
    const QString joined = joinLines(text, removed);
    const QString paragraphs = webParagraphs(text, separator);
    const QString indented = indentParagraphs(text, separator, removed);
    // These properties hold at any length, so they are checked before the length cut-off below.
    check(!formatted.startsWith(u' ') && !formatted.endsWith(u' ')
              && !formatted.contains(QLatin1String("  ")) && !formatted.contains(literal::CrLf)
              && !formatted.contains(u'\t'),
          "Web Page Format leaves one line without extra spaces or tabs", details);
    check(paragraphs.startsWith(u'\t') && indented.startsWith(u'\t'),
          "every paragraph text begins with a tab", details);
    // Beyond this length the slow literal steps are skipped, as they would mostly give up on their
    // budget anyway.
    if (text.size() > LiteralLength)
        return 0;

    compare("strRemoveTags equals its literal steps", stripped, literal::strRemoveTags(text),
            details);
    compare("webFormat equals its literal steps", formatted, literalWebFormat(text), details);
    compare("joinLines equals its literal steps", joined, literalJoinLines(text, removed), details);
    compare("webParagraphs equals its literal steps", paragraphs,
            literalWebParagraphs(text, separator), details);
    compare("indentParagraphs equals its literal steps", indented,
            literalIndentParagraphs(text, separator, removed), details);
    return 0;
}
