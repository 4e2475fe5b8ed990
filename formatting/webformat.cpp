#include "webformat.h"

#include "modfunctions.h"

using namespace modFunctions;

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

QString webFormat(QString text)
{
    if (lngCountOccurrences(text, QStringLiteral("<")) > 1
        && lngCountOccurrences(text, QStringLiteral(">")) > 1)
        text = strRemoveTags(text);
    ReplaceAll(text, QStringLiteral("\r\n"), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("\t"), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("  "), QStringLiteral(" "));
    return trimSpaces(text);
}

QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == QLatin1Char(' '))
        ++first;
    while (end > first && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}
