#include "webparagraphs.h"

#include "modfunctions.h"

#include <algorithm>
#include <optional>

namespace {

const QString ParagraphBreak = QStringLiteral("\r\n\t");

// The characters from `from` to `to` end with a paragraph break.
bool endsWithBreak(const QChar *from, const QChar *to)
{
    return to - from >= 3 && to[-3] == QLatin1Char('\r') && to[-2] == QLatin1Char('\n')
        && to[-1] == QLatin1Char('\t');
}

// In one pass, what these steps do one after another: every `separator`
// becomes a paragraph break (a single character that a joined text can hold,
// when given; else the breaks are in the text already); spaces go before a CR
// LF and after a paragraph break (a run of them goes whole, and its going
// forms no new such space); the ends are trimmed of spaces; a tab goes in
// front; and one paragraph break left at the end goes.
QString finished(const QString &joined, std::optional<QChar> separator)
{
    const QChar *const start = joined.constData();
    const QChar *const end = start + joined.size();
    const qsizetype separators = separator ? std::count(start, end, *separator) : 0;
    QString out(1 + joined.size() + 2 * separators, Qt::Uninitialized);
    QChar *const begin = out.data();
    QChar *write = begin;
    *write++ = QLatin1Char('\t');
    const auto isSeparator = [&](const QChar *at) { return separator && *at == *separator; };
    for (const QChar *read = start; read != end;) {
        if (isSeparator(read)) {
            write = std::copy(ParagraphBreak.begin(), ParagraphBreak.end(), write);
            ++read;
            continue;
        }
        if (*read != QLatin1Char(' ')) {
            *write++ = *read++;
            continue;
        }
        const QChar *const run = read;
        while (read != end && *read == QLatin1Char(' '))
            ++read;
        const bool beforeLineBreak = read != end
            && (isSeparator(read)
                || (read[0] == QLatin1Char('\r') && read + 1 != end
                    && read[1] == QLatin1Char('\n')));
        const bool afterParagraphBreak = run != start
            && (isSeparator(run - 1) || endsWithBreak(start, run));
        if (!(run == start || read == end || beforeLineBreak || afterParagraphBreak))
            write = std::copy(run, read, write);
    }
    if (endsWithBreak(begin + 1, write))
        write -= ParagraphBreak.size();
    out.resize(write - begin);
    return out;
}

} // namespace

QString webParagraphs(const QString &text, const QString &separator)
{
    // Positions 2 or later: a text that begins with a bracket keeps its tags.
    const bool tags = text.indexOf(QLatin1Char('<')) >= 1 && text.indexOf(QLatin1Char('>')) >= 1;
    return indentParagraphs(text, separator, tags ? Removed::Tags : Removed::Nothing);
}

QString indentParagraphs(const QString &text, const QString &separator, Removed removed)
{
    QString joined = joinLines(text, removed);
    // A one-character separator that is none of the characters joinLines
    // changes is simply each of its occurrences.
    const QString changed = QStringLiteral(" \t\r\n");
    if (separator.size() == 1 && !changed.contains(separator.front()))
        return finished(joined, separator.front());
    // No separator can keep re-forming itself here: the text holds no tab and
    // no CR LF any more, and the paragraph break ends with a tab, so a new
    // occurrence can only take the break's CR and text before it, which each
    // replacement uses up.
    modFunctions::ReplaceAll(joined, separator, ParagraphBreak);
    return finished(joined, std::nullopt);
}
