#include "forwarding.h"

#include "modfunctions.h"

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

QString removeForwardingChars(QString selection)
{
    modFunctions::RemoveAll(selection, QStringLiteral(">"));
    modFunctions::CollapseSpaces(selection);
    return selection;
}
