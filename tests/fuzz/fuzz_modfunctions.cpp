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

void plainProperties(const QString &text, const QString &target, const QString &replacement)
{
    QString removed = text;
    modFunctions::RemoveAll(removed, target);
    check(target.isEmpty() || !removed.contains(target), "RemoveAll leaves no occurrence",
          args(text, target));
    check(removed.size() <= text.size(), "RemoveAll never grows the text", args(text, target));

    QString replaced = text;
    const bool done = modFunctions::ReplaceAll(replaced, target, replacement);
    check(done || replaced == text, "a ReplaceAll that gives up leaves the text as it was",
          args(text, target, replacement));
    check(!done || target.isEmpty() || replacement.contains(target) || !replaced.contains(target),
          "a finished ReplaceAll leaves no occurrence", args(text, target, replacement));
    check(done || (!replacement.contains(target) && replacement.size() > 0 && target.size() > 1),
          "only a replacement that can form new occurrences gives up",
          args(text, target, replacement));

    QString collapsed = text;
    modFunctions::CollapseSpaces(collapsed);
    check(!collapsed.contains(QLatin1String("  ")) && !collapsed.startsWith(u' ')
              && !collapsed.endsWith(u' ') && !collapsed.contains(QLatin1String(" \r\n"))
              && !collapsed.contains(QLatin1String("\r\n ")),
          "CollapseSpaces leaves no extra space", args(text, {}));

    const int count = modFunctions::lngCountOccurrences(text, target);
    check(count >= 0 && (count == 0) == (target.isEmpty() || !text.contains(target)),
          "lngCountOccurrences counts what occurs", args(text, target));
}

void literalProperties(const QString &text, const QString &target, const QString &replacement)
{
    QString fast = text;
    QString slow = text;
    modFunctions::RemoveAll(fast, target);
    if (literal::RemoveAll(slow, target))
        check(fast == slow, "RemoveAll equals its literal steps",
              args(text, target) + "\ngot " + shown(fast) + "\nexpected " + shown(slow));

    fast = text;
    slow = text;
    const bool done = modFunctions::ReplaceAll(fast, target, replacement);
    if (literal::ReplaceAll(slow, target, replacement))
        check(done && fast == slow, "ReplaceAll equals its literal steps",
              args(text, target, replacement) + "\ngot "
                  + (done ? shown(fast) : QByteArray("gave up")) + "\nexpected " + shown(slow));

    fast = text;
    slow = text;
    modFunctions::CollapseSpaces(fast);
    if (literal::CollapseSpaces(slow))
        check(fast == slow, "CollapseSpaces equals its literal steps",
              args(text, {}) + "\ngot " + shown(fast) + "\nexpected " + shown(slow));

    const int count = modFunctions::lngCountOccurrences(text, target);
    const int expected = literal::lngCountOccurrences(text, target);
    check(count == expected, "lngCountOccurrences equals its literal steps",
          args(text, target) + "\ngot " + QByteArray::number(count) + "\nexpected "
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
        plainProperties(text, target, replacement);
        return 0;
    }
    plainProperties(text, target, replacement);
    if (text.size() <= LiteralLength)
        literalProperties(text, target, replacement);
    return 0;
}
