#include "textdiff.h"

#include "commandframe.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringView>

#include <algorithm>

namespace {

// A stretch both sequences share: `length` items from `a` in the one and `b`
// in the other.
struct Match
{
    qsizetype a;
    qsizetype b;
    qsizetype length;
};

// What every search of one comparison shares: how much comparing is left to
// spend, counted in steps of Myers' inner loop, so that many dense stretches
// together stay bounded as well as each alone; whether any search ran out of
// it; and the search's working memory, kept from one search to the next, as
// a changed text may need hundreds of thousands of small ones.
class Search
{
public:
    // The budget grows with the words compared, up to a cap that keeps a
    // megabyte within a fraction of a second; a short text gets plenty.
    explicit Search(qsizetype words)
        : m_left(std::clamp<qsizetype>(StepsPerWord * words, MinSteps, MaxSteps))
    {
    }

    // The most edits one search may try before it settles for the furthest
    // path: generous for small stretches, a floor for large ones, so the
    // cost of a stretch is at most a fixed multiple of its length.
    int editsFor(qsizetype size) const
    {
        const qsizetype affordable = m_left / std::max<qsizetype>(size, 1);
        return int(std::clamp<qsizetype>(affordable, MinEdits, MaxEdits));
    }
    void spend(qsizetype steps) { m_left = std::max<qsizetype>(0, m_left - steps); }

    bool rough = false;
    std::vector<qsizetype> V;
    std::vector<qsizetype> trace; // V[-d, d] after each d, at offset d * d

private:
    static constexpr qsizetype MinEdits = 16;
    // The search keeps every step's furthest points to trace its path back,
    // so its memory grows with the square of this.
    static constexpr qsizetype MaxEdits = 1024;
    static constexpr qsizetype StepsPerWord = 200;
    static constexpr qsizetype MinSteps = 1'000'000;
    static constexpr qsizetype MaxSteps = 25'000'000;
    qsizetype m_left;
};

// Myers' greedy search for the fewest insertions and deletions that turn
// A[0, n) into B[0, m), as the shared stretches along the path. Where it needs
// more than the effort allows, it follows the path that reached furthest and
// searches again from its end, and the search is rough.
template <typename Item>
void compareSequences(const Item *A, qsizetype n, const Item *B, qsizetype m, Search &search,
                      std::vector<Match> &matches)
{
    qsizetype x0 = 0;
    qsizetype y0 = 0;
    std::vector<qsizetype> &V = search.V;
    std::vector<qsizetype> &trace = search.trace;
    while (true) {
        qsizetype shared = 0;
        while (x0 + shared < n && y0 + shared < m && A[x0 + shared] == B[y0 + shared])
            ++shared;
        if (shared > 0)
            matches.push_back({x0, y0, shared});
        x0 += shared;
        y0 += shared;
        if (x0 == n || y0 == m)
            return;

        const qsizetype N = n - x0;
        const qsizetype M = m - y0;
        const int maxD = int(std::min<qsizetype>(search.editsFor(N + M), N + M));
        V.assign(2 * size_t(maxD) + 3, -1);
        trace.clear();
        const qsizetype mid = maxD + 1; // V[mid + k] is diagonal k's furthest x
        qsizetype steps = 0;
        int endD = -1;
        qsizetype endK = 0;
        // Where diagonal k starts at d, from the furthest points at d - 1:
        // down from k + 1 (an insertion) or right from k - 1 (a deletion),
        // whichever reaches further and stays inside the grid; x is -1 where
        // neither does.
        struct Step
        {
            qsizetype x;
            bool down;
        };
        auto stepTo = [N, M](const qsizetype *prev, int d, qsizetype k) {
            if (d == 0)
                return Step {0, false};
            Step step {-1, false};
            if (k < d && prev[k + 1] >= 0 && prev[k + 1] - k <= M)
                step = {prev[k + 1], true};
            if (k > -d && prev[k - 1] >= 0 && prev[k - 1] + 1 <= N && prev[k - 1] + 1 > step.x)
                step = {prev[k - 1] + 1, false};
            return step;
        };
        for (int d = 0; d <= maxD && endD < 0; ++d) {
            qsizetype *v = V.data() + mid;
            for (qsizetype k = -d; k <= d; k += 2) {
                qsizetype x = stepTo(v, d, k).x;
                if (x >= 0) {
                    qsizetype y = x - k;
                    ++steps;
                    while (x < N && y < M && A[x0 + x] == B[y0 + y]) {
                        ++x;
                        ++y;
                        ++steps;
                    }
                    if (x == N && y == M) {
                        endD = d;
                        endK = k;
                    }
                }
                v[k] = x;
            }
            trace.insert(trace.end(), v - d, v + d + 1);
        }
        search.spend(steps);
        if (endD < 0) {
            // Out of effort: the furthest point reached, measured along both
            // texts, is where the next search starts.
            search.rough = true;
            endD = maxD;
            qsizetype bestProgress = -1;
            const qsizetype *v = trace.data() + qsizetype(maxD) * maxD + maxD;
            for (qsizetype k = -maxD; k <= maxD; k += 2) {
                if (v[k] >= 0 && 2 * v[k] - k > bestProgress) {
                    bestProgress = 2 * v[k] - k;
                    endK = k;
                }
            }
        }

        // Back along the path, collecting its shared stretches.
        const size_t first = matches.size();
        qsizetype k = endK;
        qsizetype x = trace[size_t(endD) * endD + endD + k];
        for (int d = endD; d > 0; --d) {
            const qsizetype *prev = trace.data() + qsizetype(d - 1) * (d - 1) + (d - 1);
            const Step step = stepTo(prev, d, k);
            if (x > step.x)
                matches.push_back({x0 + step.x, y0 + step.x - k, x - step.x});
            k = step.down ? k + 1 : k - 1;
            x = prev[k];
        }
        // No stretch is shared at d = 0: the texts' common start went first.
        std::reverse(matches.begin() + qsizetype(first), matches.end());

        const qsizetype endX = trace[size_t(endD) * endD + endD + endK];
        x0 += endX;
        y0 += endX - endK;
    }
}

// The changes between the shared stretches, offset to where the compared
// parts start.
void addChanges(const std::vector<Match> &matches, qsizetype n, qsizetype m, qsizetype aAt,
                qsizetype bAt, std::vector<TextChange> &changes)
{
    qsizetype a = 0;
    qsizetype b = 0;
    auto gapTo = [&](qsizetype nextA, qsizetype nextB) {
        if (nextA > a || nextB > b)
            changes.push_back({aAt + a, nextA - a, bAt + b, nextB - b});
    };
    for (const Match &match : matches) {
        gapTo(match.a, match.b);
        a = match.a + match.length;
        b = match.b + match.length;
    }
    gapTo(n, m);
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isSurrogate() || c.isMark();
}

// A text cut into words, each given a number shared by equal words of both
// texts. A word of one character is numbered by its code, without hashing:
// spaces, punctuation and line breaks are half of all words.
constexpr int FirstLongWord = 0x10000;

struct Words
{
    std::vector<int> ids;
    std::vector<qsizetype> starts; // and one past the end, at the text's length
};

Words cutIntoWords(QStringView text, QHash<QStringView, int> &numbers)
{
    Words words;
    words.ids.reserve(size_t(text.size() / 3));
    words.starts.reserve(size_t(text.size() / 3) + 1);
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = at + 1;
        if (isWordCharacter(text[at]))
            while (end < text.size() && isWordCharacter(text[end]))
                ++end;
        const QStringView word = text.sliced(at, end - at);
        if (word.size() == 1) {
            words.ids.push_back(word.front().unicode());
        } else {
            auto number = numbers.constFind(word);
            if (number == numbers.constEnd())
                number = numbers.insert(word, FirstLongWord + int(numbers.size()));
            words.ids.push_back(number.value());
        }
        words.starts.push_back(at);
        at = end;
    }
    words.starts.push_back(text.size());
    return words;
}

// Words that occur exactly once in each text, paired, in the longest run
// that is in order in both: the fixed points the comparison starts from.
std::vector<Match> uniqueWordAnchors(const Words &a, const Words &b, int numberCount)
{
    std::vector<int> countA(size_t(numberCount), 0);
    std::vector<int> countB(size_t(numberCount), 0);
    std::vector<qsizetype> whereB(size_t(numberCount), 0);
    for (int id : a.ids)
        ++countA[size_t(id)];
    for (size_t j = 0; j < b.ids.size(); ++j) {
        ++countB[size_t(b.ids[j])];
        whereB[size_t(b.ids[j])] = qsizetype(j);
    }
    std::vector<Match> pairs;
    for (size_t i = 0; i < a.ids.size(); ++i) {
        const size_t id = size_t(a.ids[i]);
        if (countA[id] == 1 && countB[id] == 1)
            pairs.push_back({qsizetype(i), whereB[id], 1});
    }
    // Longest increasing run of b by patience sorting: tails[l] is the pair
    // ending the best run of length l + 1 found so far.
    std::vector<qsizetype> tails;
    std::vector<qsizetype> before(pairs.size(), -1);
    for (size_t p = 0; p < pairs.size(); ++p) {
        auto at = std::lower_bound(tails.begin(), tails.end(), pairs[p].b,
                                   [&](qsizetype tail, qsizetype b) { return pairs[size_t(tail)].b < b; });
        if (at != tails.begin())
            before[p] = *(at - 1);
        if (at == tails.end())
            tails.push_back(qsizetype(p));
        else
            *at = qsizetype(p);
    }
    std::vector<Match> anchors;
    for (qsizetype p = tails.empty() ? -1 : tails.back(); p >= 0; p = before[size_t(p)])
        anchors.push_back(pairs[size_t(p)]);
    std::reverse(anchors.begin(), anchors.end());
    return anchors;
}

// A word changed for one other word is worth showing letter by letter only
// where most of it stayed (a case, a spelling); otherwise the whole word is
// the clearer run. Letters outside 16 bits are never split.
void refineOneWord(QStringView before, QStringView after, qsizetype aAt, qsizetype bAt,
                   Search &search, std::vector<TextChange> &changes)
{
    auto holdsSurrogate = [](QStringView word) {
        return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isSurrogate(); });
    };
    if (holdsSurrogate(before) || holdsSurrogate(after)) {
        changes.push_back({aAt, before.size(), bAt, after.size()});
        return;
    }
    std::vector<Match> matches;
    compareSequences(before.utf16(), before.size(), after.utf16(), after.size(), search, matches);
    qsizetype kept = 0;
    for (const Match &match : matches)
        kept += match.length;
    if (2 * kept >= std::min(before.size(), after.size()) && kept > 0)
        addChanges(matches, before.size(), after.size(), aAt, bAt, changes);
    else
        changes.push_back({aAt, before.size(), bAt, after.size()});
}

} // namespace

TextDiff diffTexts(const QString &before, const QString &after)
{
    TextDiff diff;
    // What the texts share at both ends is never in question.
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head])
        ++head;
    // Never cut a word, or a surrogate pair, in two at the edges: a word the
    // edge runs through is compared whole.
    auto wordAt = [](const QString &text, qsizetype at) {
        return at >= 0 && at < text.size() && isWordCharacter(text[at]);
    };
    while (head > 0 && wordAt(before, head - 1) && (wordAt(before, head) || wordAt(after, head)))
        --head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && wordAt(before, before.size() - tail)
           && (wordAt(before, before.size() - tail - 1) || wordAt(after, after.size() - tail - 1)))
        --tail;
    const QStringView a = QStringView(before).sliced(head, before.size() - head - tail);
    const QStringView b = QStringView(after).sliced(head, after.size() - head - tail);
    if (a.isEmpty() && b.isEmpty())
        return diff;

    QHash<QStringView, int> numbers;
    numbers.reserve((a.size() + b.size()) / 8);
    const Words wordsA = cutIntoWords(a, numbers);
    const Words wordsB = cutIntoWords(b, numbers);
    const qsizetype n = qsizetype(wordsA.ids.size());
    const qsizetype m = qsizetype(wordsB.ids.size());

    // Words between the anchors compared in order, then the anchors
    // themselves, which match by their choice.
    Search search(n + m);
    std::vector<Match> wordMatches;
    std::vector<Match> anchors = uniqueWordAnchors(wordsA, wordsB, FirstLongWord + int(numbers.size()));
    anchors.push_back({n, m, 0});
    qsizetype fromA = 0;
    qsizetype fromB = 0;
    std::vector<Match> between;
    for (const Match &anchor : anchors) {
        between.clear();
        compareSequences(wordsA.ids.data() + fromA, anchor.a - fromA, wordsB.ids.data() + fromB,
                         anchor.b - fromB, search, between);
        for (const Match &match : between)
            wordMatches.push_back({fromA + match.a, fromB + match.b, match.length});
        if (anchor.length > 0)
            wordMatches.push_back(anchor);
        fromA = anchor.a + anchor.length;
        fromB = anchor.b + anchor.length;
    }

    std::vector<TextChange> wordChanges;
    addChanges(wordMatches, n, m, 0, 0, wordChanges);
    for (const TextChange &words : wordChanges) {
        const qsizetype aStart = wordsA.starts[size_t(words.oldStart)];
        const qsizetype aEnd = wordsA.starts[size_t(words.oldStart + words.oldLength)];
        const qsizetype bStart = wordsB.starts[size_t(words.newStart)];
        const qsizetype bEnd = wordsB.starts[size_t(words.newStart + words.newLength)];
        if (words.oldLength == 1 && words.newLength == 1)
            refineOneWord(a.sliced(aStart, aEnd - aStart), b.sliced(bStart, bEnd - bStart),
                          head + aStart, head + bStart, search, diff.changes);
        else
            diff.changes.push_back({head + aStart, aEnd - aStart, head + bStart, bEnd - bStart});
    }
    diff.rough = search.rough;
    return diff;
}

QString changeSummary(const QString &before, const QString &after, const TextDiff &diff,
                      const QLocale &locale)
{
    if (diff.changes.empty())
        return QCoreApplication::translate("TextDiff",
                                           "No changes: the document is the same as the undo copy.");
    qsizetype removed = 0;
    qsizetype inserted = 0;
    qsizetype breaksRemoved = 0;
    qsizetype breaksAdded = 0;
    const QLatin1String lineBreak("\r\n");
    for (const TextChange &change : diff.changes) {
        removed += change.oldLength;
        inserted += change.newLength;
        breaksRemoved += QStringView(before).sliced(change.oldStart, change.oldLength).count(lineBreak);
        breaksAdded += QStringView(after).sliced(change.newStart, change.newLength).count(lineBreak);
    }
    // One form for one, another for any other number, as in English and
    // German; the translation gives both.
    auto counted = [&locale](qsizetype number, const char *one, const char *many) {
        return QCoreApplication::translate("TextDiff", number == 1 ? one : many)
            .arg(commandFrame::groupedNumber(number, locale));
    };
    QString summary = counted(removed, QT_TRANSLATE_NOOP("TextDiff", "%1 character removed"),
                              QT_TRANSLATE_NOOP("TextDiff", "%1 characters removed"))
        + QLatin1String(", ")
        + QCoreApplication::translate("TextDiff", "%1 inserted")
              .arg(commandFrame::groupedNumber(inserted, locale));
    if (breaksRemoved > 0)
        summary += QLatin1String(", ")
            + counted(breaksRemoved, QT_TRANSLATE_NOOP("TextDiff", "%1 line break joined"),
                      QT_TRANSLATE_NOOP("TextDiff", "%1 line breaks joined"));
    if (breaksAdded > 0)
        summary += QLatin1String(", ")
            + counted(breaksAdded, QT_TRANSLATE_NOOP("TextDiff", "%1 line break added"),
                      QT_TRANSLATE_NOOP("TextDiff", "%1 line breaks added"));
    if (diff.rough)
        summary += QCoreApplication::translate(
            "TextDiff", " (the changes are too dense to compare letter by letter everywhere: "
                        "some runs are longer than what changed)");
    return summary;
}
