// Straighten Typography: what comes out is plain, a second pass changes
// nothing, and the text grows only by the letters of written-out dashes and
// ellipses.
//
// Input: flags, text. Amplified flags repeat the text to test the speed.

#include "fuzzsupport.h"
#include "straighten.h"

#include <algorithm>

using fuzz::check;
using fuzz::shown;

namespace {

// Judged by Unicode's categories rather than the command's own table, so a
// character the table forgets shows up here.
bool isPlainSpaceOrControl(QChar c)
{
    switch (c.category()) {
    case QChar::Separator_Space:
        return c == u' ';
    case QChar::Other_Control:
        return c == u'\t' || c == u'\r' || c == u'\n';
    case QChar::Other_Format:
        // Format characters that carry meaning (bidi marks, the Arabic
        // number sign) stay; the invisible ones that only break words go.
        return c != u'\u00AD' && c != u'\u200B' && c != u'\u200C' && c != u'\u200D'
            && c != u'\u2060' && c != u'\uFEFF';
    default:
        return true;
    }
}

bool isTypographic(QChar c)
{
    return (c >= u'\u2018' && c <= u'\u201F') || c == u'\u2032' || c == u'\u2033'
        || c == u'\u2013' || c == u'\u2014' || c == u'\u2026';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString text = input.text();
    if (fuzz::amplify(flags))
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
    const QByteArray details = "text " + shown(text);

    const QString out = straightenTypography(text);
    check(straightenTypography(out) == out, "a second pass changes nothing",
          details + "\nonce " + shown(out));

    qsizetype growth = 0;
    for (QChar c : text)
        growth += c == u'\u2014' ? 1 : c == u'\u2026' ? 2 : 0;
    check(out.size() <= text.size() + growth,
          "the text keeps its length or shortens, but for em dashes and ellipses written out",
          details + "\nout " + shown(out));

    const auto left = std::find_if(out.cbegin(), out.cend(), [](QChar c) {
        return !isPlainSpaceOrControl(c) || isTypographic(c);
    });
    if (left != out.cend())
        fuzz::fail("no typographic, space or invisible character is left",
                   details + "\nout " + shown(out) + "\nleft U+"
                       + QByteArray::number(left->unicode(), 16).toUpper());

    // Every other character passes through, in order. The plain characters
    // a replacement writes are left out of the comparison.
    const auto untouched = [](const QString &s) {
        QString kept;
        for (QChar c : s)
            if (isPlainSpaceOrControl(c) && !isTypographic(c) && !QStringLiteral("\"'-. ").contains(c))
                kept += c;
        return kept;
    };
    check(untouched(out) == untouched(text), "every other character passes through in order",
          details + "\nout " + shown(out));
    return 0;
}
