#pragma once

#include "result.h"

#include <QString>

#include <optional>

// Wrapping text to a maximum number of characters per line. Lines break only
// at spaces: the space where a line breaks becomes CR LF, and nothing else
// changes. Existing line breaks stay, lines that fit are left alone and
// nothing is joined. A line break does not count towards a line's length.

// The maximum typed at the prompt: a whole number in decimal digits with an
// optional sign, blanks around it allowed. Refused with the report to show
// when the answer holds a full stop anywhere (so 60.0 is never rounded) or
// is not such a number within the 32-bit range; a number below 1 is not
// refused here but by checkLineLength.
Result<int> readMaximum(const QString &answer);

// The 1-based position at which the first word longer than `maximum` begins,
// or -1 when every word fits. Words are separated by spaces and CR LF pairs;
// tabs and lone CR or LF characters belong to words.
int lngHasOversizedWord(const QString &text, int maximum);

// The checks made before anything changes: refused with the message to show
// when the maximum is below 1 or a word of `text` (tabs counted) is longer
// than the maximum; otherwise done with `text` itself.
TextResult checkLineLength(const QString &text, int maximum);

// Tabs removed, then every line longer than `maximum` broken at the last space
// that leaves its first part at most `maximum` characters long, again and
// again. A stretch of at most `maximum` characters at the end is never broken.
// Empty when the text without its tabs is shorter than the maximum: then
// nothing is to be written, and the tabs stay. On a text that checkLineLength
// would refuse, a word longer than the maximum is not broken inside but put
// on a line of its own.
std::optional<QString> wrapLines(const QString &text, int maximum);

// Line Length's work: checkLineLength, then wrapLines; unchanged where there
// is nothing to write back.
TextResult wrapToLength(const QString &text, int maximum);
