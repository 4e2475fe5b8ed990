#include "forwarding.h"

QString addForwardingChars(const QString &selection)
{
    // Every CR LF gets the mark after it; a CR LF cannot overlap another, so
    // one pass finds them all, and the text is written once.
    const QChar *source = selection.constData();
    const qsizetype n = selection.size();
    qsizetype breaks = 0;
    for (qsizetype at = 0; at + 1 < n; ++at)
        if (source[at] == QLatin1Char('\r') && source[at + 1] == QLatin1Char('\n'))
            ++breaks, ++at;
    // A final line break goes with its mark.
    const bool finalBreak = n >= 2 && selection.endsWith(QLatin1String("\r\n"));
    const qsizetype end = finalBreak ? n - 2 : n;
    if (finalBreak)
        --breaks;

    QString out(2 + end + 2 * breaks, Qt::Uninitialized);
    QChar *write = out.data();
    *write++ = QLatin1Char('>');
    *write++ = QLatin1Char(' ');
    for (qsizetype at = 0; at < end; ++at) {
        *write++ = source[at];
        if (source[at] == QLatin1Char('\r') && at + 1 < end && source[at + 1] == QLatin1Char('\n')) {
            *write++ = QLatin1Char('\n');
            *write++ = QLatin1Char('>');
            *write++ = QLatin1Char(' ');
            ++at;
        }
    }
    return out;
}

QString removeForwardingChars(const QString &selection)
{
    // In one pass, what removing every ">" and then collapsing spaces do: in
    // the text without its ">" (where a CR and an LF with only ">" between
    // them meet as a line break), a run of spaces that begins or ends the
    // text or touches a CR LF goes, and any other run becomes one space.
    const QChar quoteMark = QLatin1Char('>');
    const QChar *const start = selection.constData();
    const QChar *const end = start + selection.size();
    const auto skipMarks = [&](const QChar *at) {
        while (at != end && *at == quoteMark)
            ++at;
        return at;
    };
    QString out(selection.size(), Qt::Uninitialized);
    QChar *const begin = out.data();
    QChar *write = begin;
    // The last two characters read, other than ">"; the latest first.
    QChar last, beforeLast;
    for (const QChar *read = skipMarks(start); read != end;) {
        if (*read != QLatin1Char(' ')) {
            beforeLast = last;
            last = *read;
            *write++ = *read;
            read = skipMarks(read + 1);
            continue;
        }
        const bool atStart = write == begin; // every other character is written
        const bool afterLineBreak = beforeLast == QLatin1Char('\r') && last == QLatin1Char('\n');
        while (read != end && (*read == QLatin1Char(' ') || *read == quoteMark))
            ++read;
        const bool beforeLineBreak = read != end && *read == QLatin1Char('\r')
            && skipMarks(read + 1) != end && *skipMarks(read + 1) == QLatin1Char('\n');
        if (!(atStart || read == end || afterLineBreak || beforeLineBreak))
            *write++ = QLatin1Char(' ');
        beforeLast = last = QLatin1Char(' ');
    }
    out.resize(write - begin);
    return out;
}
