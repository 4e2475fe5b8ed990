#pragma once

#include <QString>

#include <functional>

// Rejoin Hyphenated Words: mends the words that a hard-wrapped text (a page
// copied out of a PDF, quoted mail) split with a hyphen at a line end.
//
// A split is a line that ends in a letter and a hyphen ("-", no other dash),
// directly before its CR LF, followed by a line that starts with a lower-case
// letter once its lead (its leading run of spaces and ">", the quote prefix
// of mail) is passed over. Both leads must hold as many ">" as each other, so
// text of one quote level is never joined to text of another. A lone CR or LF
// is an ordinary character and ends no line. An upper-case start (a name, a
// new sentence), a digit ("2-" / "3") or a dash set off by a space ("word -")
// is no split.
//
// The first half is the run of letters before the hyphen, with the single
// hyphens that stand between letters ("self-con-" has "self-con"). The second
// half is the next line's letters up to the first character that is not one;
// these two make the word that is judged. What moves up to the end of the
// first line is more: everything up to the first space of the next line, so
// punctuation stays with its word ("in-" / "formation." gives
// "information.", not a line that starts with a full stop). The spaces after
// it go as well, and the rest of the next line stays on its own line after
// the same lead. When nothing is left of it, that line goes entirely.
//
// Whether the hyphen stays: the text decides first, since the author's own
// spelling of the word is the surest guide, and a dictionary may lack the
// technical words and names of the text. The words of the text are its runs
// of letters with single hyphens between letters, and each part of such a
// hyphenated word; case is ignored. The hyphen goes when the joined word
// ("cooperate") is a word of the text and the hyphenated form ("co-operate")
// is not, and stays in the opposite case. Where the text holds both or
// neither, `knownWord` decides: the hyphen goes only when it knows the joined
// word and not the hyphenated form ("ex-" / "cellent" gives "excellent",
// "well-" / "known" gives "well-known"). It is asked about the last part of
// the first half with the second half ("self-con-" / "tained": "contained" and
// "con-tained"), since the hyphens before stay whatever it says, and is handed
// the words as written; case rules are the dictionary's. Without `knownWord` (no dictionary is
// installed) the hyphen stays: a hyphen left standing is visible and quickly
// removed, while one wrongly removed silently breaks a compound
// ("wellknown").
//
// Every split is judged on the text as it came, never on the result of
// another join, so the decisions do not depend on each other and the order
// they are made in. A line that both continues one split and ends in another
// joins both ways ("self-" / "con-" / "tained" becomes one line). Joining can
// leave a new line that ends in a letter and a hyphen, so a second run may
// join more.
//
// Nothing else changes: a hyphen, a line break, a lead and spaces are all
// that is ever removed, and the part that moves up only moves past the line
// break and the lead.
//
// Letters are the characters Unicode calls letters, one UTF-16 unit each: a
// letter written as a surrogate pair (beyond U+FFFF) counts as no letter.
//
// Linear in the text: one pass finds the splits, one reads the words of the
// text into a table of the few words the splits ask about, one writes the
// result. `knownWord` is asked at most once per distinct word and only where
// the text leaves the split open. The result depends on the text and
// `knownWord` alone.
QString rejoinHyphenatedWords(const QString &text,
                              const std::function<bool(const QString &word)> &knownWord = {});
