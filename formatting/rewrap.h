#pragma once

#include "result.h"

#include <QString>

// Rewrap Quoted Mail: the paragraphs of a reply rewrapped to `width`
// characters per line with their "> " quoting kept, so a reply's quoted
// lines can be refilled after the quoting made them too long or ragged. Text
// without quoting rewraps as plain paragraphs. Refused where the width is
// below 1.
//
// Lines end at CR LF; a lone CR or LF is part of a word. A line's prefix is
// up to three spaces, ">" runs with spaces between them, and one space after
// the last; its depth is the number of ">". A paragraph is a run of lines of
// one depth; its words, separated by spaces and tabs, are filled greedily
// into lines of at most `width` characters, each starting with the prefix of
// the paragraph's first line, given its space where it had none. A word
// longer than the room stands alone, never broken, so addresses survive.
//
// What the writer laid out by hand stays exactly as it is and ends the
// paragraph before it: lines with only their prefix and blanks; code and
// tables, indented after the prefix by a tab or four spaces; a signature,
// "-- " after the prefix, with every line after it down to the first one
// quoted less deeply (one's own runs to the end, a quoted one ends with the
// quoted message); a list marker with no text.
//
// A list item ("- ", "* ", "• ", or digits and "." or ")", then a blank)
// starts a paragraph that runs on over the following text lines of its
// depth, indented to its text. Inside an item, code is indented four spaces
// past that text, so a wide marker such as "10. " does not make code of its
// own continuation lines.
//
// Rewrapping the result again changes nothing: it reads back as the same
// paragraphs. So a word beginning with ">" (it would read as quoting) or
// shaped like a list marker never starts a line but stays with the word
// before it, even past the width. And a paragraph whose prefix and
// indentation take more than half the width stays as it is: filled, it would
// be mostly quoting, and could grow many times over.
//
// One pass over the text, line by line, each paragraph written once its end
// is known. A text that ends with CR LF still does; one that does not, still
// does not. Unchanged where nothing needs to change.
TextResult rewrapQuotedMail(const QString &text, int width);
