#pragma once

#include "webformat.h"

#include <QString>

// Tidies text copied from a web page into paragraphs: every occurrence of
// `separator` ends a paragraph, and each paragraph becomes one line that
// begins with a tab. Tags go only when the text begins with neither "<" nor
// ">" and holds both (unlike webFormat's count of the brackets); the rest is
// indentParagraphs.
//
// The separator is matched after tags, line breaks, tabs and runs of spaces
// have been tidied, so one that only stood inside a tag, or that holds a tab
// or two adjacent spaces, no longer matches. Whether the separator occurs at
// all is for the caller to test on the untouched text first.
QString webParagraphs(const QString &text, const QString &separator);

// What both Paragraphs commands do: `removed` goes first, then line breaks
// and tabs become spaces and runs of spaces become one (joinLines); each
// separator becomes a paragraph break (CR, LF, tab) with no space on either
// side, the ends are trimmed of spaces, the first paragraph gets its tab too,
// and one paragraph break left at the very end (the text ended with a
// separator) is dropped.
QString indentParagraphs(const QString &text, const QString &separator, Removed removed);
