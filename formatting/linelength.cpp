#include "linelength.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace {

QString notAValidNumber(const QString &description)
{
    return QCoreApplication::translate("LineLength", "Sorry, that is not a valid number:\r\n%1.").arg(description);
}

} // namespace

Result<int> readMaximum(const QString &answer)
{
    if (answer.contains(QLatin1Char('.')))
        return Result<int>::refused(notAValidNumber(QCoreApplication::translate("LineLength", "Number has decimal")));

    const QString number = answer.trimmed();
    const bool negative = number.startsWith(QLatin1Char('-'));
    qsizetype at = negative || number.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (at == number.size())
        return Result<int>::refused(notAValidNumber(QCoreApplication::translate("LineLength", "Number must be written in digits")));
    qint64 magnitude = 0;
    for (; at < number.size(); ++at) {
        const char16_t c = number[at].unicode();
        if (c < u'0' || c > u'9')
            return Result<int>::refused(notAValidNumber(QCoreApplication::translate("LineLength", "Number must be written in digits")));
        // Stop growing once past any 32-bit value, so long answers cannot overflow.
        magnitude = std::min<qint64>(magnitude * 10 + (c - u'0'), qint64(1) << 40);
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return Result<int>::refused(notAValidNumber(
            QCoreApplication::translate("LineLength", "Number is out of range (from -2147483648 to 2147483647)")));
    return Result<int>::done(int(value));
}

int lngHasOversizedWord(const QString &text, int maximum)
{
    // Scans once for the next delimiter instead of searching anew for the
    // next space and the next line break from every word start.
    const QChar *c = text.constData();
    const qsizetype length = text.size();
    qsizetype wordStart = 0;
    for (qsizetype at = 0; at < length; ++at) {
        const bool space = c[at] == QLatin1Char(' ');
        const bool crLf = c[at] == QLatin1Char('\r') && at + 1 < length
            && c[at + 1] == QLatin1Char('\n');
        if (!space && !crLf)
            continue;
        if (at - wordStart > maximum)
            return int(wordStart + 1);
        if (!space)
            ++at;
        wordStart = at + 1;
    }
    return length - wordStart > maximum ? int(wordStart + 1) : -1;
}

TextResult checkLineLength(const QString &text, int maximum)
{
    if (maximum < 1)
        return TextResult::refused(
            QCoreApplication::translate("LineLength", "Error: Number must be a valid integer greater than zero!"));
    const int word = lngHasOversizedWord(text, maximum);
    if (word > -1)
        return TextResult::refused(QCoreApplication::translate("LineLength", "Error: Text contains a word that is too big:\r\n%1...")
                                       .arg(text.mid(word - 1, maximum)));
    return TextResult::done(text);
}

std::optional<QString> wrapLines(const QString &text, int maximum)
{
    // The lines are those of the text without its tabs, but that text is never
    // built: lengths below count the characters that are not tabs, and the
    // wrapped text is written once, line by line, leaving the tabs out.
    const QChar *source = text.constData();
    const qsizetype n = text.size();
    const qint64 max = maximum;

    const auto skipTabs = [&](qsizetype at) {
        while (at < n && source[at] == QLatin1Char('\t'))
            ++at;
        return at;
    };
    // The index of the LF when a CR LF (tabs between them do not count)
    // starts at `at`, else -1.
    const auto lineFeedAfter = [&](qsizetype at) -> qsizetype {
        if (source[at] != QLatin1Char('\r'))
            return -1;
        const qsizetype next = skipTabs(at + 1);
        return next < n && source[next] == QLatin1Char('\n') ? next : -1;
    };

    // Room for a break every 32 characters; more are rare and grow the text.
    QString out(n + n / 32 + 16, Qt::Uninitialized);
    qsizetype written = 0;
    qsizetype breaks = 0;
    const auto copy = [&](qsizetype from, qsizetype to, bool lineBreak) {
        if (written + (to - from) + 2 > out.size())
            out.resize(std::max(2 * out.size(), written + (to - from) + 2));
        QChar *write = out.data() + written;
        for (const QChar *c = source + from, *end = source + to; c != end; ++c)
            if (*c != QLatin1Char('\t'))
                *write++ = *c;
        if (lineBreak) {
            *write++ = QLatin1Char('\r');
            *write++ = QLatin1Char('\n');
            ++breaks;
        }
        written = write - out.data();
    };

    // Each break turns a space into CR LF before the line being looked at, so
    // the text from that line on is still the original text, and the growing
    // length and the moved line start shift alike. The scan therefore goes
    // forwards through the original text, line by line, in one of two states:
    //
    // - WithinMaximum: the line's first `max` + 1 characters are read,
    //   noting the last space. A line break among them ends the line as it
    //   is. Once all of them are read, the line breaks at the last space, and
    //   the scan goes back to the character after it to read the next line;
    //   only the part after the last space is read again, and it holds no
    //   space, so no character is read more than twice.
    // - LongWord: those characters held no space, so a word longer than the
    //   maximum opens the line (checkLineLength refuses such a text). It is
    //   not broken inside: the scan reads on to the space after it, where the
    //   line breaks so that the word stands on a line of its own, or to a
    //   line break, which ends the line as it is.
    //
    // Wrapping stops when the text ends: then at most `max` characters are
    // left from the line's start, or the line is a long word that stays
    // whole. Where a line break comes first, going on instead changes
    // nothing: every later line start leaves even fewer characters, so no
    // later line is broken.
    enum class Scan { WithinMaximum, LongWord };
    Scan scan = Scan::WithinMaximum;
    qsizetype lineStart = 0;  // index in `text`
    qint64 lineLength = 0;    // characters read from the line start, tabs not counted
    qsizetype lastSpace = -1; // index in `text` of the last space read, -1 for none
    qsizetype at = lineStart; // index in `text` of the character to read next

    const auto startLine = [&](qsizetype start) {
        scan = Scan::WithinMaximum;
        lineStart = at = start;
        lineLength = 0;
        lastSpace = -1;
    };
    // The line is written up to its line break, which it keeps.
    const auto keepLineBreak = [&](qsizetype lineFeed) {
        copy(lineStart, lineFeed + 1, false);
        startLine(lineFeed + 1);
    };
    // The line is written up to `space`, which becomes CR LF.
    const auto breakAt = [&](qsizetype space) {
        copy(lineStart, space, true);
        startLine(space + 1);
    };

    for (;;) {
        at = skipTabs(at);
        if (at == n)
            break;
        const qsizetype lineFeed = lineFeedAfter(at);
        if (lineFeed >= 0) {
            keepLineBreak(lineFeed);
            continue;
        }
        const bool space = source[at] == QLatin1Char(' ');
        switch (scan) {
        case Scan::WithinMaximum:
            if (space)
                lastSpace = at;
            ++at;
            ++lineLength;
            if (lineLength > max) {
                if (lastSpace >= 0)
                    breakAt(lastSpace);
                else
                    scan = Scan::LongWord;
            }
            break;
        case Scan::LongWord:
            if (space)
                breakAt(at);
            else
                ++at;
            break;
        }
    }
    copy(lineStart, n, false);
    // A text shorter than the maximum, tabs not counted, is not written at all.
    if (max > written - 2 * breaks)
        return std::nullopt;
    out.resize(written);
    return out;
}

TextResult wrapToLength(const QString &text, int maximum)
{
    const TextResult checked = checkLineLength(text, maximum);
    if (checked.stopped())
        return checked;
    std::optional<QString> wrapped = wrapLines(text, maximum);
    return wrapped ? TextResult::done(std::move(*wrapped)) : TextResult::unchanged();
}
