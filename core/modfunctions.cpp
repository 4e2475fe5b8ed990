#include "modfunctions.h"

#include <algorithm>
#include <vector>

namespace modFunctions {
namespace {

// Knuth-Morris-Pratt failure table: fail[i] is the length of the longest proper
// prefix of target[0..i] that is also its suffix.
std::vector<int> failureTable(const QString &target)
{
    const int m = int(target.size());
    std::vector<int> fail(m, 0);
    for (int i = 1, k = 0; i < m; ++i) {
        while (k > 0 && target[i] != target[k])
            k = fail[k - 1];
        if (target[i] == target[k])
            ++k;
        fail[i] = k;
    }
    return fail;
}

// The matcher state after reading c in state q (q < target length).
inline int advance(const QChar *target, const std::vector<int> &fail, int q, QChar c)
{
    while (q > 0 && target[q] != c)
        q = fail[q - 1];
    return target[q] == c ? q + 1 : 0;
}

// Replacing a single character never forms a new occurrence, so one plain
// pass is the whole job.
QString replaceSingleCharacter(const QString &text, QChar target, const QString &replacement)
{
    const qsizetype r = replacement.size();
    QString out(text.size() + text.count(target) * (r - 1), Qt::Uninitialized);
    QChar *write = out.data();
    for (QChar c : text) {
        if (c == target) {
            std::copy_n(replacement.constData(), r, write);
            write += r;
        } else {
            *write++ = c;
        }
    }
    return out;
}

// Every occurrence found in one left-to-right scan is replaced once; the
// inserted text is not searched again.
QString replaceEachOnce(const QString &text, const QString &target, const QString &replacement)
{
    std::vector<qsizetype> found;
    for (qsizetype at = text.indexOf(target); at >= 0; at = text.indexOf(target, at + target.size()))
        found.push_back(at);
    QString out;
    out.reserve(text.size() + qsizetype(found.size()) * (replacement.size() - target.size()));
    qsizetype from = 0;
    for (qsizetype at : found) {
        out.append(text.constData() + from, at - from);
        out.append(replacement);
        from = at + target.size();
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

// The matcher state after reading `length` characters from state 0.
int stateAfter(const QChar *target, const std::vector<int> &fail, const QChar *from,
               qsizetype length)
{
    int q = 0;
    for (qsizetype i = 0; i < length; ++i)
        q = advance(target, fail, q, from[i]);
    return q;
}

// The number of occurrences one left-to-right scan finds.
qint64 countEachOnce(const QString &text, const QString &target)
{
    qint64 count = 0;
    for (qsizetype at = text.indexOf(target); at >= 0; at = text.indexOf(target, at + target.size()))
        ++count;
    return count;
}

// The restart-from-the-start rewrite of the leftmost occurrence, in one scan.
// The output never holds an occurrence, so one can only complete at its end;
// then it is taken off and the replacement is pushed in front of the unread
// input. After taking it off, the matcher state is found again from the last
// target length - 1 output characters, which decide it, so the work stays
// linear in what is read.
bool rewriteLeftmost(QString &text, const QString &target, const QString &replacement,
                     ReplaceCutoff *cutoff)
{
    const qint64 n = text.size();
    const int m = int(target.size());
    const qint64 r = replacement.size();

    // The bounds of the header: the length grows only while replacements are
    // longer than the target, and then with every replacement, so a text that
    // passes the length bound was on its way to a result at least that long.
    const qint64 oneScanLength = n + countEachOnce(text, target) * (r - m);
    const qint64 lengthLimit = std::max(n, oneScanLength) + n + (qint64(1) << 20);
    // About a second of work on top of a few readings of the longest text.
    const qint64 stepLimit = 16 * lengthLimit + (qint64(1) << 28);

    const std::vector<int> fail = failureTable(target);
    const QChar *t = target.constData();
    const QChar *in = text.constData();
    const QChar *rep = replacement.constData();

    QString out(n, Qt::Uninitialized);
    QChar *buffer = out.data();
    qint64 size = 0;
    int q = 0;

    std::vector<qint64> pending; // read offsets into unread copies of the replacement
    qint64 pendingChars = 0;
    qint64 next = 0;
    qint64 steps = 0;
    qint64 replacements = 0;

    const auto stop = [&](ReplaceCutoff::Kind kind) {
        if (cutoff)
            *cutoff = {kind, lengthLimit, replacements};
        return false;
    };

    while (next < n || !pending.empty()) {
        QChar c;
        if (!pending.empty()) {
            c = rep[pending.back()];
            --pendingChars;
            if (++pending.back() == r)
                pending.pop_back();
        } else {
            c = in[next++];
        }
        if (++steps > stepLimit)
            return stop(ReplaceCutoff::Work);

        if (size == out.size()) {
            out.resize(std::min<qint64>(lengthLimit, 2 * size + 16));
            buffer = out.data();
        }
        buffer[size++] = c;
        q = advance(t, fail, q, c);
        if (q == m) {
            ++replacements;
            size -= m;
            const qint64 window = std::min<qint64>(size, m - 1);
            q = stateAfter(t, fail, buffer + size - window, window);
            if (r > 0) {
                pending.push_back(0);
                pendingChars += r;
                if (size + pendingChars + (n - next) > lengthLimit)
                    return stop(ReplaceCutoff::Length);
            }
        }
    }
    out.resize(size);
    text = out;
    return true;
}

} // namespace

void RemoveAll(QString &text, const QString &target)
{
    // Removal only shrinks the text, so the work always ends.
    ReplaceAll(text, target, QString());
}

bool ReplaceAll(QString &text, const QString &target, const QString &replacement,
                ReplaceCutoff *cutoff)
{
    if (target.isEmpty() || !text.contains(target))
        return true;
    if (replacement.contains(target)) {
        text = replaceEachOnce(text, target, replacement);
        return true;
    }
    if (target.size() == 1) {
        text = replaceSingleCharacter(text, target.front(), replacement);
        return true;
    }
    return rewriteLeftmost(text, target, replacement, cutoff);
}

void CollapseSpaces(QString &text)
{
    static const QString crLf = QStringLiteral("\r\n");
    ReplaceAll(text, QStringLiteral("  "), QStringLiteral(" "));
    ReplaceAll(text, QLatin1Char(' ') + crLf, crLf);
    ReplaceAll(text, crLf + QLatin1Char(' '), crLf);

    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == QLatin1Char(' '))
        ++first;
    while (end > first && text[end - 1] == QLatin1Char(' '))
        --end;
    if (first > 0 || end < text.size())
        text = text.mid(first, end - first);
}

int lngCountOccurrences(const QString &text, const QString &target)
{
    const int m = int(target.size());
    if (m == 0)
        return 0;
    const std::vector<int> fail = failureTable(target);
    int count = 0;
    int q = 0;
    for (QChar c : text) {
        q = advance(target.constData(), fail, q, c);
        if (q == m) {
            ++count;
            q = fail[m - 1];
        }
    }
    return count;
}

} // namespace modFunctions
