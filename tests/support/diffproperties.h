#pragma once

// What every comparison must give, whatever the texts: shared by the diff's
// random tests and its fuzz target.

#include "textdiff.h"

#include <QString>

namespace diffProperties {

// The broken property, or an empty string: the changes are in order, none
// empty and none touching the next; the text between them is the same in
// both texts; and so the changes, applied to the earlier text, give the
// later one.
inline QString brokenProperty(const QString &before, const QString &after, const TextDiff &diff)
{
    qsizetype a = 0;
    qsizetype b = 0;
    QString rebuilt;
    for (const TextChange &change : diff.changes) {
        if (change.oldLength < 0 || change.newLength < 0
            || change.oldLength + change.newLength == 0)
            return QStringLiteral("a change is empty or of negative length");
        if (change.oldStart - a != change.newStart - b)
            return QStringLiteral("the stretch before a change differs in length in the two texts");
        if (change.oldStart < a || (&change != &diff.changes.front() && change.oldStart == a))
            return QStringLiteral("a change touches or overlaps the one before it");
        if (change.oldStart + change.oldLength > before.size()
            || change.newStart + change.newLength > after.size())
            return QStringLiteral("a change runs past the end of its text");
        const QString shared = before.mid(a, change.oldStart - a);
        if (shared != after.mid(b, change.newStart - b))
            return QStringLiteral("the text between two changes differs");
        rebuilt += shared;
        rebuilt += after.mid(change.newStart, change.newLength);
        a = change.oldStart + change.oldLength;
        b = change.newStart + change.newLength;
    }
    if (before.size() - a != after.size() - b || before.mid(a) != after.mid(b))
        return QStringLiteral("the text after the last change differs");
    rebuilt += before.mid(a);
    if (rebuilt != after)
        return QStringLiteral("the changes applied to the earlier text do not give the later one");
    return {};
}

} // namespace diffProperties
