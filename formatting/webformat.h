#pragma once

#include <QString>

// A tag is the stretch from a "<" to the first ">" after it, both brackets
// included; nothing else of mark-up is recognised, and nothing is put where a
// tag was taken out. A ">" before every "<" stays, and a "<" with no ">"
// after it stays together with everything after it: "<a<b>c>" gives "c>".
QString strRemoveTags(const QString &text);

// Tidies text copied from a web page into one flowing paragraph: tags go
// (only when the text holds at least two "<" and two ">", so a lone
// comparison such as "a <b> c" is kept), line breaks and tabs become spaces,
// runs of spaces become one, and spaces at both ends are trimmed. A lone CR
// or LF is an ordinary character and stays.
QString webFormat(const QString &text);

// What goes before the lines of a text are joined.
enum class Removed { Nothing, QuoteMarks, Tags };

// In one pass, what these steps do one after another: every ">" goes
// (QuoteMarks) or strRemoveTags takes the tags out (Tags); every CR LF and
// every tab becomes a space; every run of spaces becomes one space. A CR and
// an LF with only removed characters between them meet as a line break.
QString joinLines(const QString &text, Removed removed);
