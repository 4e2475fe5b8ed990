// Remove and Replace: every option, the typed code, and the runaway guard.
//
// Input: flags, text, string, typed code, replacement string. Flag bits:
// 0 remove the string, 1 tabs, 2 CRs, 3 LFs, 4 extra spaces, 5 the typed
// code; bits 6 and 7 with bit 0 and 1 pick the kinds of Replace's two sides.

#include "fuzzsupport.h"
#include "literal.h"
#include "remove.h"
#include "replace.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

using fuzz::check;
using fuzz::shown;

namespace {

// Texts up to this length are compared with the literal steps.
constexpr qsizetype LiteralLength = 1000;

// Windows-1252 128 to 159; the undefined codes are the C1 controls.
constexpr char16_t HighCodes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The typed code, as the dialog's rules read it: a decimal number with
// blanks, sign, fraction and exponent, from 0 to 254, rounded half to even.
std::optional<QChar> literalCode(const QString &typed)
{
    static const QRegularExpression numeric(QStringLiteral(
        "\\A[ \\t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?[ \\t]*\\z"));
    if (!numeric.match(typed).hasMatch())
        return std::nullopt;
    const double value = std::strtod(typed.trimmed().toLatin1().constData(), nullptr);
    if (!(value >= 0 && value <= 254))
        return std::nullopt;
    const int code = int(std::nearbyint(value));
    return code >= 128 && code < 160 ? QChar(HighCodes[code - 128]) : QChar(char16_t(code));
}

std::optional<TextResult> literalRemove(QString w, const RemoveOptions &o)
{
    std::optional<QChar> code;
    if (o.asciiValue) {
        code = literalCode(o.ascii);
        if (!code)
            return TextResult::refused(removeAsciiRefusal());
    }
    if ((o.removeString && !literal::RemoveAll(w, o.string))
        || (o.tabs && !literal::RemoveAll(w, QStringLiteral("\t")))
        || (o.carriageReturns && !literal::RemoveAll(w, QStringLiteral("\r")))
        || (o.lineFeeds && !literal::RemoveAll(w, QStringLiteral("\n")))
        || (o.extraSpaces && !literal::CollapseSpaces(w))
        || (code && !literal::RemoveAll(w, QString(*code))))
        return std::nullopt;
    return TextResult::done(w);
}

ReplaceOptions::Kind kind(int bits)
{
    return ReplaceOptions::Kind(bits % 3);
}

QByteArray outcome(const TextResult &o)
{
    return o.isRefused() ? "refused " + shown(o.message) : shown(o.value);
}

void checkRemove(const QString &text, const RemoveOptions &options, bool compareLiteral,
                 const QByteArray &details)
{
    const TextResult got = removeCharacters(text, options);
    RemoveOptions nothing = options;
    nothing.removeString = nothing.tabs = nothing.carriageReturns = nothing.lineFeeds =
        nothing.extraSpaces = nothing.asciiValue = false;
    const TextResult unchanged = removeCharacters(text, nothing);
    check(!unchanged.isRefused() && unchanged.value == text, "Remove with no option changes nothing",
          details);
    RemoveOptions emptyString = nothing;
    emptyString.removeString = true;
    emptyString.string.clear();
    check(removeCharacters(text, emptyString).value == text, "removing the empty string changes nothing",
          details);
    check(got.isRefused() || got.value.size() <= text.size(), "Remove never grows the text", details);
    if (!compareLiteral)
        return;
    const std::optional<TextResult> expected = literalRemove(text, options);
    if (expected)
        check(got.value == expected->value && got.message == expected->message,
              "Remove equals its literal steps",
              details + "\ngot " + outcome(got) + "\nexpected " + outcome(*expected));
}

void checkReplace(const QString &text, const ReplaceOptions &options, bool compareLiteral,
                  const QByteArray &details)
{
    const TextResult got = replaceText(text, options);
    // The length one left-to-right scan of replacements gives, which decides
    // whether the result could fit a document at all.
    const QString search = options.searchValue();
    const QString replacement = options.replacementValue();
    qint64 length = text.size();
    if (!search.isEmpty())
        for (qsizetype at = text.indexOf(search); at >= 0;
             at = text.indexOf(search, at + search.size()))
            length += replacement.size() - search.size();
    if (length > MaximumReplacedLength)
        check(got.message == replaceTooLongRefusal(length),
              "a result longer than a document can hold is refused", details);
    else
        check(!got.isRefused()
                  || got.message.startsWith(QStringLiteral(
                      "This replacement keeps forming new occurrences of the text it replaces: ")),
              "Replace refuses only a runaway replacement", details);

    // A value replaced by itself: a string, a line break or a tab.
    for (ReplaceOptions::Kind k : {ReplaceOptions::Kind::String, ReplaceOptions::Kind::LineBreak,
                                   ReplaceOptions::Kind::Tab}) {
        ReplaceOptions same;
        same.search = same.replacement = k;
        same.searchString = same.replacementString = options.searchString;
        const TextResult itself = replaceText(text, same);
        check(!itself.isRefused() && itself.value == text,
              "replacing a value by itself changes nothing", details);
    }

    const bool trigger = options.searchValue().toLower() == u"nrnmrducvi"
        && options.replacementValue().toLower() == u"kkdz";
    check(options.triggersHiddenText() == trigger, "only the pair of words triggers the hidden text",
          details);

    if (!compareLiteral)
        return;
    QString slow = text;
    if (literal::ReplaceAll(slow, search, replacement))
        check(!got.isRefused() && got.value == slow, "Replace equals its literal steps",
              details + "\ngot " + outcome(got) + "\nexpected " + shown(slow));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString text = input.text();
    const QString string = input.text();
    const QString typed = input.text();
    QString replacement = input.text();

    RemoveOptions remove;
    remove.removeString = flags & 0x01;
    remove.string = string;
    remove.tabs = flags & 0x02;
    remove.carriageReturns = flags & 0x04;
    remove.lineFeeds = flags & 0x08;
    remove.extraSpaces = flags & 0x10;
    remove.asciiValue = flags & 0x20;
    remove.ascii = typed;

    ReplaceOptions replace;
    replace.search = kind(((flags >> 6) & 0x01) * 2 + (flags & 0x01));
    replace.searchString = string;
    replace.replacement = kind(((flags >> 7) & 0x01) * 2 + ((flags >> 1) & 0x01));

    // On an amplified text, a long replacement would make gigabytes, which
    // only the refusal of too long a result has to handle; the tests do that.
    const bool amplified = fuzz::amplify(flags);
    if (amplified) {
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
        replacement.truncate(fuzz::AmplifiedReplacementLength);
    }
    replace.replacementString = replacement;
    const bool compareLiteral = !amplified && text.size() <= LiteralLength;
    const QByteArray details = "text " + shown(text) + "\nstring " + shown(string) + "\ntyped "
        + shown(typed) + "\nreplacement " + shown(replacement) + "\nflags "
        + QByteArray::number(flags, 16);
    checkRemove(text, remove, compareLiteral, details);
    checkReplace(text, replace, compareLiteral, details);
    return 0;
}
