#pragma once

#include <QString>

// Where Find and Find Next move the selection: the first occurrence of
// `target` that begins after the first character of the current selection
// (or after the caret), else the first occurrence from the start of the text.
// The comparison is exact and case-sensitive. Starting one character in lets
// repeated searches step through overlapping occurrences, and skips one that
// begins exactly at the caret.
//
// selStart is the 0-based selection start; the result is the 0-based start of
// the occurrence to select, or -1 when the text holds none.
qsizetype nextOccurrence(const QString &text, const QString &target, qsizetype selStart);
