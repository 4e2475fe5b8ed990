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
// A replacement can also keep forming new occurrences at its own edges (for
// example "ab" by "bbaa"), growing the text without end. The work is bounded:
// when it runs past its budget, ReplaceAll returns false and leaves the text
// as it was. Returns true when every occurrence has been replaced.
bool ReplaceAll(QString &text, const QString &target, const QString &replacement);

// Runs of spaces become one space, spaces next to a CR LF go, and spaces at
// both ends are trimmed. Only the space character is touched.
void CollapseSpaces(QString &text);

// Overlapping occurrences all count: "aa" occurs twice in "aaa".
int lngCountOccurrences(const QString &text, const QString &target);

} // namespace modFunctions
