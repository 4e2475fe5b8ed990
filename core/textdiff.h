#pragma once

#include <QLocale>
#include <QString>

#include <vector>

// What a command did to the document: the stretches where the text before it
// (the undo copy) and the text after it differ, for Show Changes.
//
// The texts are compared word by word, a word being a run of letters and
// digits and every other character a word of its own, so a changed word shows
// as one run rather than as scattered letters; a word changed in part (a
// letter's case, a spelling) is then compared letter by letter. Words found
// exactly once in each text are matched first and the stretches between them
// compared with Myers' algorithm, which finds the fewest words to remove and
// insert. So moved or deleted blocks far apart cost little.
//
// The effort is bounded: where a stretch would need more than a set number of
// edits to settle, the comparison takes the furthest-reaching path found so
// far and starts again from there. The result still turns the one text into
// the other, but its runs may be longer than the least change, and `rough`
// says so. A megabyte whose every line changed is compared in well under a
// second.
struct TextChange
{
    // `oldLength` characters at `oldStart` of the earlier text stand where
    // `newLength` characters at `newStart` of the later one stand.
    qsizetype oldStart = 0;
    qsizetype oldLength = 0;
    qsizetype newStart = 0;
    qsizetype newLength = 0;
};

struct TextDiff
{
    // In text order, none empty, and none touching the next: between two
    // changes stands at least one character the texts share.
    std::vector<TextChange> changes;
    bool rough = false;
};

TextDiff diffTexts(const QString &before, const QString &after);

// The summary line of Show Changes: "1,204 characters removed, 38 inserted,
// 212 line breaks joined", numbers grouped as the locale groups them; the
// line breaks (CR LF) removed and added named where there are any, and a
// rough comparison owned up to.
QString changeSummary(const QString &before, const QString &after, const TextDiff &diff,
                      const QLocale &locale = QLocale::system());
