#pragma once

#include "result.h"

#include <QString>


// The five case modes of Change Case. Every mode maps each character to
// exactly one character (simple case mapping, a surrogate pair counting as
// one character), so the converted text is as long as the original and the
// selection that held it still covers it afterwards.
enum class CaseMode { Sentence, Lower, Upper, Title, Alternating };

// The number of the failure a character function raises when asked about a
// position outside its text; its source is the function's name.
constexpr int CaseErrorNumber = 513;

// The character functions of the two case algorithms that are our own.
// Positions are 1-based.
//
// Whitespace here is space, tab, LF and CR only, not the no-break space.
Result<bool> booIsWhitespace(const QString &text, qsizetype position);
// A sentence mark: ".", "?" or "!".
Result<bool> booIsPunctuation(const QString &text, qsizetype position);
// The position of the first sentence mark at or after `start`, 0 when there
// is none (also when `start` lies beyond the end).
Result<qsizetype> lngNextPunctuation(const QString &text, qsizetype start);

// Converts `text` in one mode.
//
// Sentence case upper-cases the first non-whitespace character of the text,
// which starts the first sentence, and the first character that is neither
// whitespace nor a sentence mark after each later run of marks, and
// lower-cases the rest, the text after the last mark included. A mark that
// starts the text starts its first sentence rather than ending one: "!ABC"
// gives "!abc", "!!abc" gives "!!Abc". A text with nothing but whitespace has no sentence to start
// and fails with the error of booIsWhitespace. Title Case upper-cases the
// first character after NUL, tab, LF, VT, FF, CR and space. aLtErNaTiNg CaSe
// skips whitespace and sentence marks and turns the other characters lower,
// upper, lower, ... across words and lines.
TextResult changeCase(QString text, CaseMode mode);
