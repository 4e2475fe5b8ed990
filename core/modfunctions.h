#pragma once

#include <QString>

// The string procedures every formatting command shares.
//
// RemoveAll and ReplaceAll behave as if they searched the text again from its
// first character after every single change, so occurrences that form where
// two remaining parts meet are removed or replaced too: removing "ab" from
// "aabb" leaves nothing, and replacing two spaces by one turns any run of
// spaces into one space. They get that result in one pass: the scanned output
// never holds an occurrence, an occurrence can only complete at its end (the
// leftmost occurrence is always the one that ends first), and the replacement
// is pushed back in front of the unread input so it is scanned like text.
//
// Searches compare characters exactly. An empty target changes nothing and
// occurs nowhere.
namespace modFunctions {

void RemoveAll(QString &text, const QString &target);

// When the replacement holds the target, restarting from the start would never
// end; then every occurrence found in one left-to-right scan is replaced once
// and the inserted text is not searched again.
//
// A replacement can also keep forming new occurrences at its own edges. Some
// of these cascades never end ("ab" by "bbaa" on "aab"), some end after a
// very long time or a very large result ("ab" by "ba" sorts the text, "ab" by
// "bba" doubles it for every "a"), and no general rule tells the two apart.
// So the work is bounded: the text may grow to the length that one scan of
// replacements gives plus the text's own length again and a megabyte, and the
// number of characters read is bounded as well. Memory therefore stays within
// a few times the result that one scan would give, whatever the cascade does.
// When a bound is reached, ReplaceAll returns false, leaves the text as it was
// and, given `cutoff`, says which bound stopped it.
struct ReplaceCutoff
{
    enum Kind { Length, Work };
    Kind kind = Length;
    qint64 length = 0;       // the length the text was not allowed to pass
    qint64 replacements = 0; // the replacements made when it stopped
};
bool ReplaceAll(QString &text, const QString &target, const QString &replacement,
                ReplaceCutoff *cutoff = nullptr);

// Runs of spaces become one space, spaces next to a CR LF go, and spaces at
// both ends are trimmed. Only the space character is touched.
void CollapseSpaces(QString &text);

// Overlapping occurrences all count: "aa" occurs twice in "aaa".
int lngCountOccurrences(const QString &text, const QString &target);

} // namespace modFunctions
