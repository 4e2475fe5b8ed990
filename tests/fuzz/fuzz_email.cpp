// E-mail Format, E-mail Paragraphs and the forwarding marks.
//
// Input: flags, text, separator.

#include "emailformat.h"
#include "emailparagraphs.h"
#include "forwarding.h"
#include "fuzzsupport.h"
#include "literal.h"

using fuzz::check;
using fuzz::shown;

namespace {

// Texts up to this length are compared with the literal steps.
constexpr qsizetype LiteralLength = 1000;

using Text = std::optional<QString>;

// A nullopt Text means a literal step returned false; each helper then passes nullopt along
// unchanged, and compare skips the check.
Text removed(Text text, const QString &target)
{
    if (text && !literal::RemoveAll(*text, target))
        return std::nullopt;
    return text;
}

Text replaced(Text text, const QString &target, const QString &replacement)
{
    if (text && !literal::ReplaceAll(*text, target, replacement))
        return std::nullopt;
    return text;
}

Text collapsed(Text text)
{
    if (text && !literal::CollapseSpaces(*text))
        return std::nullopt;
    return text;
}

// The steps run in order: remove marks, turn CRLF and tabs into spaces, then collapse spaces.
Text literalEmailFormat(const QString &text)
{
    Text w = removed(text, QStringLiteral(">"));
    w = replaced(w, literal::CrLf, QStringLiteral(" "));
    w = replaced(w, QStringLiteral("\t"), QStringLiteral(" "));
    return collapsed(w);
}

Text literalEmailParagraphs(const QString &text, const QString &separator)
{
    // A paragraph break is CR, LF and a tab, three units, which is why the trailing break is cut
    // with chop(3).
    const QString paragraphBreak = QStringLiteral("\r\n\t");
    Text w = removed(text, QStringLiteral(">"));
    w = replaced(w, literal::CrLf, QStringLiteral(" "));
    w = replaced(w, QStringLiteral("\t"), QStringLiteral(" "));
    w = replaced(w, QStringLiteral("  "), QStringLiteral(" "));
    // The separator is replaced only after line breaks and tabs have become spaces, so it is
    // matched against the flattened text.
    w = replaced(w, separator, paragraphBreak);
    // These two replacements drop the space a separator leaves before the CRLF and after the tab.
    w = replaced(w, QStringLiteral(" \r\n"), literal::CrLf);
    w = replaced(w, QStringLiteral("\r\n\t "), paragraphBreak);
    if (!w)
        return w;
    // The leading tab goes on after trimming, so the first paragraph always starts with one.
    QString out = QLatin1Char('\t') + literal::trimSpaces(*w);
    if (out.endsWith(paragraphBreak))
        out.chop(3);
    return out;
}

Text literalAddForwardingChars(const QString &selection)
{
    const QString mark = QStringLiteral("\r\n> ");
    Text w = replaced(selection, literal::CrLf, mark);
    if (!w)
        return w;
    // chop(4) removes one whole mark; "a\r\nb\r\n" becomes "a\r\n> b\r\n> ", then "a\r\n> b", and
    // finally "> a\r\n> b".
    if (w->endsWith(mark))
        w->chop(4);
    return QStringLiteral("> ") + *w;
}

Text literalRemoveForwardingChars(const QString &selection)
{
    // Marks are removed before spaces are collapsed, so the spaces left around a removed mark are
    // collapsed too.
    return collapsed(removed(selection, QStringLiteral(">")));
}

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
    const QByteArray details = "text " + shown(text) + "\nseparator " + shown(separator);

    // The details were built before amplifying, so failure messages show the short input text
    // rather than the long one.
    if (fuzz::amplify(flags))
        text = fuzz::amplified(text, fuzz::AmplifiedLength);

    const QString formatted = emailFormat(text);
    const QString paragraphs = emailParagraphs(text, separator);
    const QString marked = addForwardingChars(text);
    const QString unmarked = removeForwardingChars(text);
    // These properties must hold at any length, amplified text included.
    check(!formatted.contains(u'>') && !formatted.contains(u'\t')
              && !formatted.contains(literal::CrLf) && !formatted.contains(QLatin1String("  "))
              && !formatted.startsWith(u' ') && !formatted.endsWith(u' '),
          "E-mail Format leaves one line without marks, tabs or extra spaces", details);
    check(paragraphs.startsWith(u'\t'), "the first paragraph begins with a tab", details);
    check(marked.startsWith(QLatin1String("> ")), "the first line gets the mark", details);
    check(!unmarked.contains(u'>'), "Remove Forwarding Chars leaves no mark", details);
    // Only short, unamplified texts are compared with the literal steps.
    if (fuzz::amplify(flags) || text.size() > LiteralLength)
        return 0;

    compare("emailFormat equals its literal steps", formatted, literalEmailFormat(text), details);
    compare("emailParagraphs equals its literal steps", paragraphs,
            literalEmailParagraphs(text, separator), details);
    compare("addForwardingChars equals its literal steps", marked,
            literalAddForwardingChars(text), details);
    compare("removeForwardingChars equals its literal steps", unmarked,
            literalRemoveForwardingChars(text), details);
    return 0;
}
