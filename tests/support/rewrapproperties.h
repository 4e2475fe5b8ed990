#pragma once

// What Rewrap Quoted Mail must keep for every text and width, read from the
// text the plain way, independently of the command's own reading: shared by
// its random tests and its fuzz target.

#include "rewrap.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

namespace rewrapProperties {

inline const QString LineBreak = QStringLiteral("\r\n");

// The lines between CR LF pairs; a final CR LF ends the last line rather
// than starting an empty one.
inline QStringList splitLines(const QString &text)
{
    QStringList out = text.split(LineBreak);
    if (text.isEmpty() || text.endsWith(LineBreak))
        out.removeLast();
    return out;
}

// A line's quoting: up to three spaces, then the run of ">" and spaces, cut
// after its last ">" and one space after it.
struct Quoted
{
    int depth = 0;
    QString rest;
};

inline Quoted quoted(const QString &line)
{
    qsizetype at = 0;
    while (at < 3 && at < line.size() && line[at] == u' ')
        ++at;
    if (at == line.size() || line[at] != u'>')
        return {0, line};
    int depth = 0;
    qsizetype afterLast = at;
    for (; at < line.size() && (line[at] == u'>' || line[at] == u' '); ++at) {
        if (line[at] == u'>') {
            ++depth;
            afterLast = at + 1;
        }
    }
    if (afterLast < line.size() && line[afterLast] == u' ')
        ++afterLast;
    return {depth, line.mid(afterLast)};
}

inline QStringList wordsOf(const QString &rest)
{
    QStringList out;
    QString word;
    for (QChar c : rest) {
        if (c == u' ' || c == u'\t') {
            if (!word.isEmpty())
                out << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        out << word;
    return out;
}

// Every word of the lines with the depth of the line it stands on.
inline QList<QPair<int, QString>> wordsWithDepth(const QStringList &lines)
{
    QList<QPair<int, QString>> out;
    for (const QString &line : lines) {
        const Quoted q = quoted(line);
        for (const QString &word : wordsOf(q.rest))
            out.append({q.depth, word});
    }
    return out;
}

// "-", "*", "•", or digits and "." or ")".
inline bool isMarker(const QString &word)
{
    if (word == QStringLiteral("-") || word == QStringLiteral("*") || word == QStringLiteral("\u2022"))
        return true;
    if (word.size() < 2 || (!word.endsWith(u'.') && !word.endsWith(u')')))
        return false;
    for (qsizetype i = 0; i + 1 < word.size(); ++i)
        if (word[i] < u'0' || word[i] > u'9')
            return false;
    return true;
}

// A word that may not start a line: it would read as quoting or as a list
// marker there.
inline bool mustFollow(const QString &word)
{
    return word.startsWith(u'>') || isMarker(word);
}

// Blank after the prefix, or indented by a tab: such lines are always kept.
inline bool alwaysKept(const QString &line)
{
    for (QChar c : quoted(line).rest) {
        if (c == u'\t')
            return true;
        if (c != u' ')
            return false;
    }
    return true;
}

// The words after a line's prefix that could not be broken: one word, and
// after it only words that may not start a line; a list item's marker
// before them.
inline bool holdsOneUnit(const QString &line)
{
    QStringList words = wordsOf(quoted(line).rest);
    if (words.size() > 1 && isMarker(words.first()))
        words.removeFirst();
    for (qsizetype i = 1; i < words.size(); ++i)
        if (!mustFollow(words[i]))
            return false;
    return true;
}

// The first property that the command's result for `text` at `width` (1 or
// more) breaks, named; empty when every one holds.
inline QString brokenProperty(const QString &text, int width)
{
    const TextResult result = rewrapQuotedMail(text, width);
    if (result.stopped())
        return QStringLiteral("a width of 1 or more is never refused");
    if (result.isDone() && result.value == text)
        return QStringLiteral("done only with a change");
    const QString out = result.isDone() ? result.value : text;
    if (out.endsWith(LineBreak) != text.endsWith(LineBreak))
        return QStringLiteral("a final line break stays as it was");

    const QStringList in = splitLines(text);
    const QStringList outLines = splitLines(out);
    if (wordsWithDepth(outLines) != wordsWithDepth(in))
        return QStringLiteral("every word in order at its depth");

    QStringList keptIn, keptOut;
    for (const QString &line : in)
        if (alwaysKept(line))
            keptIn << line;
    for (const QString &line : outLines)
        if (alwaysKept(line))
            keptOut << line;
    if (keptIn != keptOut)
        return QStringLiteral("blank and tab-indented lines kept, none added");

    const qsizetype signature = in.indexOf(QStringLiteral("-- "));
    if (signature >= 0) {
        const QString tail = in.mid(signature).join(LineBreak) + (text.endsWith(LineBreak) ? LineBreak : QString());
        if (!out.endsWith(tail) || (out.size() != tail.size() && !out.chopped(tail.size()).endsWith(LineBreak)))
            return QStringLiteral("one's own signature and all after it kept");
    }

    // Lines kept as they were may be of any length; every other line fits,
    // or holds what could not be broken.
    const QSet<QString> inputLines(in.begin(), in.end());
    for (const QString &line : outLines)
        if (line.size() > width && !holdsOneUnit(line) && !inputLines.contains(line))
            return QStringLiteral("a line longer than the width holds one word or was kept: ") + line;

    const TextResult again = rewrapQuotedMail(out, width);
    if (!again.isUnchanged())
        return QStringLiteral("rewrapping twice changes nothing, but gave ") + again.value;
    return QString();
}

} // namespace rewrapProperties
