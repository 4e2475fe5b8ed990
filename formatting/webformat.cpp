#include "webformat.h"

#include "modfunctions.h"

#include <algorithm>

namespace {

// Reads a text without the characters that are removed: skip(at) is the first
// kept character at or after `at`. Removing a tag leaves no "<" before the
// place it stood, so the next tag is the next "<" that has a ">" after it:
// strRemoveTags' search from the start, in one pass.
struct TagSkipper
{
    const QChar *end;
    bool noMoreTags = false;

    const QChar *operator()(const QChar *at)
    {
        while (!noMoreTags && at != end && *at == QLatin1Char('<')) {
            const QChar *gt = std::find(at, end, QLatin1Char('>'));
            if (gt == end)
                noMoreTags = true; // no later "<" has a ">" after it either
            else
                at = gt + 1;
        }
        return at;
    }
};

struct QuoteMarkSkipper
{
    const QChar *end;
    const QChar *operator()(const QChar *at) const
    {
        while (at != end && *at == QLatin1Char('>'))
            ++at;
        return at;
    }
};

struct NothingSkipper
{
    const QChar *operator()(const QChar *at) const { return at; }
};

template <typename Skip>
QString joinLinesSkipping(const QString &text, Skip skip)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *const begin = out.data();
    QChar *write = begin;
    const QChar *const end = text.constData() + text.size();
    bool afterSpace = false;
    for (const QChar *read = skip(text.constData()); read != end;) {
        QChar c = *read;
        read = skip(read + 1);
        if (c == QLatin1Char('\r') && read != end && *read == QLatin1Char('\n')) {
            // A space never forms a new CR LF, so each pair is one space.
            c = QLatin1Char(' ');
            read = skip(read + 1);
        } else if (c == QLatin1Char('\t')) {
            c = QLatin1Char(' ');
        }
        const bool space = c == QLatin1Char(' ');
        if (!(space && afterSpace))
            *write++ = c;
        afterSpace = space;
    }
    out.resize(write - begin);
    return out;
}

} // namespace

QString strRemoveTags(const QString &text)
{
    // Taking out the first tag leaves no "<" before the place it stood, so
    // searching again from the start finds the next "<" after the tag: one
    // left-to-right pass gives the same text.
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), from);
        const qsizetype gt = lt < 0 ? -1 : text.indexOf(QLatin1Char('>'), lt);
        if (gt < 0)
            break;
        out.append(text.constData() + from, lt - from);
        from = gt + 1;
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

QString joinLines(const QString &text, Removed removed)
{
    const QChar *const end = text.constData() + text.size();
    switch (removed) {
    case Removed::QuoteMarks: return joinLinesSkipping(text, QuoteMarkSkipper{end});
    case Removed::Tags: return joinLinesSkipping(text, TagSkipper{end});
    case Removed::Nothing: break;
    }
    return joinLinesSkipping(text, NothingSkipper{});
}

QString webFormat(const QString &text)
{
    const bool tags = modFunctions::lngCountOccurrences(text, QStringLiteral("<")) > 1
        && modFunctions::lngCountOccurrences(text, QStringLiteral(">")) > 1;
    QString joined = joinLines(text, tags ? Removed::Tags : Removed::Nothing);
    // Runs of spaces are single now: at most one space at each end.
    if (joined.endsWith(QLatin1Char(' ')))
        joined.chop(1);
    if (joined.startsWith(QLatin1Char(' ')))
        joined.remove(0, 1);
    return joined;
}
