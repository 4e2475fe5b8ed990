// Rewrap Quoted Mail: the words, the quoting, the width and a second run.
//
// Input: flags, text. The width is the low six bits of the flags minus one
// (so 0 and -1 come up too), times 37 when the top bit is set.

#include "fuzzsupport.h"
#include "rewrap.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

using fuzz::check;
using fuzz::shown;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The lines between CR LF pairs; a final CR LF ends the last line rather
// than starting an empty one.
QStringList splitLines(const QString &text)
{
    QStringList out = text.split(CrLf);
    if (text.isEmpty() || text.endsWith(CrLf))
        out.removeLast();
    return out;
}

// A line's quoting read the plain way: up to three spaces, then the run of
// ">" and spaces, cut after its last ">" and one space after it.
struct Quoted
{
    int depth = 0;
    QString rest;
};

Quoted quoted(const QString &line)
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

QStringList wordsOf(const QString &rest)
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

QList<QPair<int, QString>> wordsWithDepth(const QStringList &lines)
{
    QList<QPair<int, QString>> out;
    for (const QString &line : lines) {
        const Quoted q = quoted(line);
        for (const QString &word : wordsOf(q.rest))
            out.append({q.depth, word});
    }
    return out;
}

bool isMarker(const QString &word)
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

// Blank after the prefix, or indented by a tab: such lines are always kept.
bool alwaysKept(const QString &line)
{
    for (QChar c : quoted(line).rest) {
        if (c == u'\t')
            return true;
        if (c != u' ')
            return false;
    }
    return true;
}

// One word after the prefix (and any list marker), and after it only words
// that may not start a line: ones that begin with ">" or look like markers.
bool holdsOneUnit(const QString &line)
{
    QStringList words = wordsOf(quoted(line).rest);
    if (words.size() > 1 && isMarker(words.first()))
        words.removeFirst();
    for (qsizetype i = 1; i < words.size(); ++i)
        if (!words[i].startsWith(u'>') && !isMarker(words[i]))
            return false;
    return true;
}

// On amplified texts only the procedure's own work is wanted: the slower
// line-by-line properties are left to the short inputs.
void checkRewrap(const QString &text, int width, bool everyProperty)
{
    const QByteArray details = "text " + shown(text) + "\nwidth " + QByteArray::number(width);
    const TextResult result = rewrapQuotedMail(text, width);
    if (width < 1) {
        check(result.isRefused()
                  && result.message == QStringLiteral("Error: Number must be a valid integer greater than zero!"),
              "a width below 1 is refused", details);
        return;
    }
    check(!result.stopped(), "a width of 1 or more is never refused", details);
    check(!result.isDone() || result.value != text, "done only with a change", details);
    const QString out = result.isDone() ? result.value : text;
    const QByteArray got = details + "\ngot " + shown(out);

    check(out.endsWith(CrLf) == text.endsWith(CrLf), "a final line break stays as it was", got);
    if (!everyProperty) {
        const TextResult again = rewrapQuotedMail(out, width);
        check(again.isUnchanged(), "rewrapping twice changes nothing", got);
        return;
    }

    const QStringList in = splitLines(text);
    const QStringList outLines = splitLines(out);
    check(wordsWithDepth(outLines) == wordsWithDepth(in), "every word in order at its depth", got);

    QStringList keptIn, keptOut;
    for (const QString &line : in)
        if (alwaysKept(line))
            keptIn << line;
    for (const QString &line : outLines)
        if (alwaysKept(line))
            keptOut << line;
    check(keptIn == keptOut, "blank and tab-indented lines kept, none added", got);

    const qsizetype signature = in.indexOf(QStringLiteral("-- "));
    if (signature >= 0) {
        const QString tail = in.mid(signature).join(CrLf) + (text.endsWith(CrLf) ? CrLf : QString());
        check(out.endsWith(tail) && (out.size() == tail.size() || out.chopped(tail.size()).endsWith(CrLf)),
              "one's own signature and all after it kept", got);
    }

    // Lines kept as they were may be of any length; every other line fits,
    // or holds what could not be broken.
    const QSet<QString> inputLines(in.begin(), in.end());
    for (const QString &line : outLines)
        check(line.size() <= width || holdsOneUnit(line) || inputLines.contains(line),
              "a line longer than the width holds one word or was kept", got + "\nline " + shown(line));

    const TextResult again = rewrapQuotedMail(out, width);
    check(again.isUnchanged(), "rewrapping twice changes nothing", got + "\nthen " + shown(again.value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    const QString text = input.text();
    int width = (flags & 0x3F) - 1;
    if (flags & 0x80)
        width *= 37;
    if (fuzz::amplify(flags)) {
        checkRewrap(fuzz::amplified(text, fuzz::AmplifiedLength), width, false);
        return 0;
    }
    checkRewrap(text, width, true);
    return 0;
}
