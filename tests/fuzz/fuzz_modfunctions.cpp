// The string procedures against their literal restart-from-the-start steps.
//
// Input: flags, text, target, replacement. Small texts are compared with the
// literal procedures; amplified ones (half a million characters) only have to
// finish within the time limit of one input and keep the plain properties.

#include "fuzzsupport.h"
#include "literal.h"
#include "modfunctions.h"

using fuzz::check;
using fuzz::shown;

namespace {

// Texts up to this length are compared with the literal procedures.
constexpr qsizetype LiteralLength = 1000;

QByteArray args(const QString &text, const QString &target, const QString &replacement = {})
{
    return "text " + shown(text) + "\ntarget " + shown(target) + "\nreplacement "
        + shown(replacement);
}

// What the one-pass procedures made of one input; each runs once, since a
// runaway replacement takes the longest of anything here.
struct Results
{
    QString removed;
    QString replaced;
    bool replacedAll = false;
    QString collapsed;
    int count = 0;
};

Results run(const QString &text, const QString &target, const QString &replacement)
{
    Results r;
    r.removed = text;
    modFunctions::RemoveAll(r.removed, target);
    r.replaced = text;
    r.replacedAll = modFunctions::ReplaceAll(r.replaced, target, replacement);
    r.collapsed = text;
    modFunctions::CollapseSpaces(r.collapsed);
    r.count = modFunctions::lngCountOccurrences(text, target);
    return r;
}

void plainProperties(const QString &text, const QString &target, const QString &replacement,
                     const Results &r)
{
    check(target.isEmpty() || !r.removed.contains(target), "RemoveAll leaves no occurrence",
          args(text, target));
    check(r.removed.size() <= text.size(), "RemoveAll never grows the text", args(text, target));

    check(r.replacedAll || r.replaced == text,
          "a ReplaceAll that gives up leaves the text as it was", args(text, target, replacement));
    check(!r.replacedAll || target.isEmpty() || replacement.contains(target)
              || !r.replaced.contains(target),
          "a finished ReplaceAll leaves no occurrence", args(text, target, replacement));
    check(r.replacedAll
              || (!replacement.contains(target) && replacement.size() > 0 && target.size() > 1),
          "only a replacement that can form new occurrences gives up",
          args(text, target, replacement));

    check(!r.collapsed.contains(QLatin1String("  ")) && !r.collapsed.startsWith(u' ')
              && !r.collapsed.endsWith(u' ') && !r.collapsed.contains(QLatin1String(" \r\n"))
              && !r.collapsed.contains(QLatin1String("\r\n ")),
          "CollapseSpaces leaves no extra space", args(text, {}));

    check(r.count >= 0 && (r.count == 0) == (target.isEmpty() || !text.contains(target)),
          "lngCountOccurrences counts what occurs", args(text, target));
}

void literalProperties(const QString &text, const QString &target, const QString &replacement,
                       const Results &r)
{
    QString slow = text;
    if (literal::RemoveAll(slow, target))
        check(r.removed == slow, "RemoveAll equals its literal steps",
              args(text, target) + "\ngot " + shown(r.removed) + "\nexpected " + shown(slow));

    slow = text;
    if (literal::ReplaceAll(slow, target, replacement))
        check(r.replacedAll && r.replaced == slow, "ReplaceAll equals its literal steps",
              args(text, target, replacement) + "\ngot "
                  + (r.replacedAll ? shown(r.replaced) : QByteArray("gave up")) + "\nexpected "
                  + shown(slow));

    slow = text;
    if (literal::CollapseSpaces(slow))
        check(r.collapsed == slow, "CollapseSpaces equals its literal steps",
              args(text, {}) + "\ngot " + shown(r.collapsed) + "\nexpected " + shown(slow));

    const int expected = literal::lngCountOccurrences(text, target);
    check(r.count == expected, "lngCountOccurrences equals its literal steps",
          args(text, target) + "\ngot " + QByteArray::number(r.count) + "\nexpected "
              + QByteArray::number(expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString text = input.text();
    const QString target = input.text();
    QString replacement = input.text();
    if (fuzz::amplify(flags)) {
        // A long replacement of every character of a long text makes a text
        // of gigabytes, which the commands refuse before asking ReplaceAll.
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
        replacement.truncate(fuzz::AmplifiedReplacementLength);
        plainProperties(text, target, replacement, run(text, target, replacement));
        return 0;
    }
    const Results results = run(text, target, replacement);
    plainProperties(text, target, replacement, results);
    if (text.size() <= LiteralLength)
        literalProperties(text, target, replacement, results);
    return 0;
}
