#pragma once

#include <QString>

// Straighten Typography: the characters that word processors and web pages
// put in for their looks made plain, so the text reads the same everywhere
// and searches, wraps and mail programs treat it as typed text.
//
// Curly double quotes (U+201C to U+201F) become ", curly single quotes and
// apostrophes (U+2018 to U+201B) ', the primes U+2032 and U+2033 ' and ",
// the en dash -, the em dash --, the ellipsis ...; every space of Unicode's
// (no-break, narrow no-break, figure, thin, the en and em spaces and their
// kin, the ideographic space) becomes a space. Invisible characters go: the
// soft hyphen, the zero-width space, joiner and non-joiner, the word joiner,
// a byte-order mark, and every control character but tab, CR and LF.
// Guillemets are a language's own quotation marks and stay.
//
// One pass, and a second changes nothing: every character put in is plain
// ASCII. The text keeps its length or shortens, except that each em dash and
// each ellipsis is written out longer.
QString straightenTypography(const QString &text);
