#pragma once

#include "modfunctions.h"
#include "result.h"

#include <QString>

// What Replace looks for and what it puts in its place. Each side is a typed
// string, a line break (CR LF) or a tab; a typed string is used only when its
// side's kind is String. The defaults are the dialog's at opening.
struct ReplaceOptions
{
    enum class Kind { String, LineBreak, Tab };

    Kind search = Kind::String;
    QString searchString;
    Kind replacement = Kind::String;
    QString replacementString; // may be empty: the occurrences are deleted

    QString searchValue() const;
    QString replacementValue() const;
    // The pair of words that puts the hidden text in the document's place,
    // compared whole and without regard to case.
    bool triggersHiddenText() const;
};

// The message for a replacement that kept forming new occurrences until a
// bound of modFunctions::ReplaceAll stopped it. It never claims that the
// replacement would not finish: some such cascades do, after a long time.
QString replaceRunawayRefusal(const modFunctions::ReplaceCutoff &cutoff);

// The longest text a replacement may make: half a gigabyte of characters, as
// many as the largest file Pruner opens can hold with its line breaks made CR
// LF, and far within the positions the editor can count. A longer result
// would exhaust the memory or the editor's positions instead of helping.
constexpr qsizetype MaximumReplacedLength = qsizetype(1) << 29;

// The message for a replacement whose result would be longer than that.
QString replaceTooLongRefusal(qint64 length);

// Replaces every occurrence of the search value, exactly and with case, as
// modFunctions::ReplaceAll does: occurrences that a replacement forms with
// its neighbours are replaced too, and a replacement that holds the search
// value replaces each original occurrence once. A replacement that goes on
// forming new occurrences past ReplaceAll's bounds is refused with
// replaceRunawayRefusal, and one whose result would be longer than
// MaximumReplacedLength with replaceTooLongRefusal, before anything is built.
// An empty search value changes nothing.
TextResult replaceText(QString text, const ReplaceOptions &options);
