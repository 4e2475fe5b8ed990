/*
 * Finds the next case-sensitive occurrence, wrapping around to the start.
 */
#include "findtext.h"

qsizetype nextOccurrence(const QString &text, const QString &target, qsizetype selStart)
{
    if (target.isEmpty())
        return -1;
    const qsizetype from = selStart + 1;
    // A caret on the last character or beyond searches only from the start.
    if (from < text.size()) {
        const qsizetype found = text.indexOf(target, from, Qt::CaseSensitive);
        if (found >= 0)
            return found;
    }
    return text.indexOf(target, 0, Qt::CaseSensitive);
}
