#include "webparagraphs.h"

#include "modfunctions.h"
#include "webformat.h"

using namespace modFunctions;

namespace {

const QString ParagraphBreak = QStringLiteral("\r\n\t");

// In one pass, what these steps do one after another: every ">" goes (when
// asked), so a CR and an LF with only ">" between them meet as a line break;
// every CR LF and every tab becomes a space (a space never forms a new CR
// LF); every run of spaces becomes one space.
QString joinedLines(const QString &text, bool withoutQuoteMarks)
{
    const QChar quoteMark = QLatin1Char('>');
    QString out(text.size(), Qt::Uninitialized);
    QChar *const begin = out.data();
    QChar *write = begin;
    const QChar *read = text.constData();
    const QChar *const end = read + text.size();
    bool afterSpace = false;
    while (read != end) {
        QChar c = *read++;
        if (withoutQuoteMarks && c == quoteMark)
            continue;
        if (c == QLatin1Char('\r')) {
            const QChar *next = read;
            while (withoutQuoteMarks && next != end && *next == quoteMark)
                ++next;
            if (next != end && *next == QLatin1Char('\n')) {
                read = next + 1;
                c = QLatin1Char(' ');
            }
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

QString webParagraphs(const QString &text, const QString &separator)
{
    // Positions 2 or later: a text that begins with a bracket keeps its tags.
    if (text.indexOf(QLatin1Char('<')) >= 1 && text.indexOf(QLatin1Char('>')) >= 1)
        return indentParagraphs(strRemoveTags(text), separator);
    return indentParagraphs(text, separator);
}

QString indentParagraphs(const QString &text, const QString &separator, bool withoutQuoteMarks)
{
    const QString crLf = QStringLiteral("\r\n");
    QString joined = joinedLines(text, withoutQuoteMarks);
    // No separator can keep re-forming itself here: the text holds no tab and
    // no CR LF any more, and the paragraph break ends with a tab, so a new
    // occurrence can only take the break's CR and text before it, which each
    // replacement uses up.
    ReplaceAll(joined, separator, ParagraphBreak);
    ReplaceAll(joined, QLatin1Char(' ') + crLf, crLf);
    ReplaceAll(joined, ParagraphBreak + QLatin1Char(' '), ParagraphBreak);

    // Trimmed of spaces, with a tab in front, less one final paragraph break.
    QStringView body = joined;
    while (body.startsWith(QLatin1Char(' ')))
        body = body.sliced(1);
    while (body.endsWith(QLatin1Char(' ')))
        body.chop(1);
    if (body.endsWith(ParagraphBreak))
        body.chop(ParagraphBreak.size());
    QString out;
    out.reserve(1 + body.size());
    out += QLatin1Char('\t');
    out += body;
    return out;
}
