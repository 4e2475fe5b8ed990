#include "dehyphenate.h"

#include "linebreaks.h"

#include <QStringView>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// The end of the lead that starts at `from`, and the number of ">" in it.
qsizetype leadEnd(const QString &text, qsizetype from, int &depth)
{
    depth = 0;
    qsizetype at = from;
    for (; at < text.size(); ++at) {
        if (text[at] == u'>')
            ++depth;
        else if (text[at] != u' ')
            break;
    }
    return at;
}

// A split word, by positions in the text.
struct Split
{
    qsizetype firstStart; // the first half
    qsizetype hyphen;     // the final hyphen, which the line break follows
    qsizetype wordStart;  // the second half, just after the next line's lead
    qsizetype letterEnd;  // the end of the second half's letters
    qsizetype moveEnd;    // the end of what moves up: the first space or the line end
    qsizetype restStart;  // after the spaces that follow it
    bool restEmpty;       // nothing but those spaces is left of the line
};

// The line break at `lineBreak` ends a split when its line ends in a letter and
// a hyphen and the next line, past a lead as deep as this line's, starts with a
// lower-case letter.
bool findSplit(const QString &text, qsizetype lineStart, qsizetype lineBreak, Split &split)
{
    if (lineBreak - lineStart < 2 || text[lineBreak - 1] != u'-' || !text[lineBreak - 2].isLetter())
        return false;
    int nextDepth = 0;
    const qsizetype wordStart = leadEnd(text, lineBreak + 2, nextDepth);
    if (wordStart >= text.size() || !text[wordStart].isLower())
        return false;
    int depth = 0;
    leadEnd(text, lineStart, depth);
    if (depth != nextDepth)
        return false;

    // Back over letters, and over hyphens with a letter on either side; the
    // scan stops at the line's lead or start, which hold no letter.
    qsizetype firstStart = lineBreak - 2;
    while (firstStart > lineStart) {
        const QChar before = text[firstStart - 1];
        if (before.isLetter())
            --firstStart;
        else if (before == u'-' && firstStart - 2 >= lineStart && text[firstStart - 2].isLetter())
            --firstStart;
        else
            break;
    }

    qsizetype moveEnd = wordStart;
    while (moveEnd < text.size() && text[moveEnd] != u' ' && !isLineBreakAt(text, moveEnd))
        ++moveEnd;
    qsizetype letterEnd = wordStart;
    while (letterEnd < moveEnd && text[letterEnd].isLetter())
        ++letterEnd;
    qsizetype restStart = moveEnd;
    while (restStart < text.size() && text[restStart] == u' ')
        ++restStart;

    split = {firstStart, lineBreak - 1, wordStart, letterEnd, moveEnd, restStart,
             restStart == text.size() || isLineBreakAt(text, restStart)};
    return true;
}

// Simple case folding, one UTF-16 unit for one, with ASCII done inline since
// nearly every letter looked at is one.
char16_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    return QChar(c).toCaseFolded().unicode();
}

// FNV-1a over the UTF-16 units, with a final mix so that the low bits depend
// on every unit. Qt's own string hash costs several times more per call, and
// a text of nothing but split words makes millions.
class UnitHasher
{
public:
    void add(char16_t c)
    {
        m_hash ^= c;
        m_hash *= 1099511628211ULL;
    }
    quint64 value() const
    {
        quint64 hash = m_hash;
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdULL;
        hash ^= hash >> 33;
        return hash;
    }

private:
    quint64 m_hash = 14695981039346656037ULL;
};

// A word as it stands in the text, without a copy: a split's two halves with
// or without the hyphen between them, or a word of the text (the first part
// alone).
struct Form
{
    QStringView first;
    bool hyphen = false;
    QStringView second;

    qsizetype size() const { return first.size() + (hyphen ? 1 : 0) + second.size(); }

    char16_t foldedAt(qsizetype at) const
    {
        if (at < first.size())
            return folded(first[at].unicode());
        at -= first.size();
        if (hyphen) {
            if (at == 0)
                return u'-';
            --at;
        }
        return folded(second[at].unicode());
    }

    quint64 foldedHash() const
    {
        UnitHasher hasher;
        for (const QChar c : first)
            hasher.add(folded(c.unicode()));
        if (hyphen)
            hasher.add(u'-');
        for (const QChar c : second)
            hasher.add(folded(c.unicode()));
        return hasher.value();
    }

    bool sameFolded(const Form &other) const
    {
        const qsizetype length = size();
        if (other.size() != length)
            return false;
        for (qsizetype at = 0; at < length; ++at) {
            if (foldedAt(at) != other.foldedAt(at))
                return false;
        }
        return true;
    }
};

// The words the splits ask about, with case ignored, and whether each is a
// word of the text. Only these are kept, as places in the text, so a long
// text costs no memory beyond two entries per split. Every word of the text
// is looked up, and most are none of these: a bit per hash value, in a field
// small enough to stay in the cache, turns nearly all of them away before
// the table is read.
class WordTable
{
public:
    qsizetype add(const Form &form)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            grow();
        const quint64 hash = form.foldedHash();
        for (size_t at = size_t(hash) & mask();; at = (at + 1) & mask()) {
            const size_t slot = m_slots[at];
            if (slot == 0) {
                m_entries.push_back({form, hash, false});
                m_slots[at] = m_entries.size();
                m_filter[filterBit(hash) / 64] |= quint64(1) << (filterBit(hash) % 64);
                m_shortest = std::min(m_shortest, form.size());
                m_longest = std::max(m_longest, form.size());
                return qsizetype(m_entries.size() - 1);
            }
            const Entry &entry = m_entries[slot - 1];
            if (entry.hash == hash && entry.form.sameFolded(form))
                return qsizetype(slot - 1);
        }
    }

    // Folding keeps the length, so a word of a length no entry has is passed
    // over unread.
    void markIfPresent(QStringView word)
    {
        if (word.size() < m_shortest || word.size() > m_longest)
            return;
        const Form form {word, false, {}};
        const quint64 hash = form.foldedHash();
        if (!(m_filter[filterBit(hash) / 64] & (quint64(1) << (filterBit(hash) % 64))))
            return;
        for (size_t at = size_t(hash) & mask();; at = (at + 1) & mask()) {
            const size_t slot = m_slots[at];
            if (slot == 0)
                return;
            // An entry already seen is passed over uncompared: marking it
            // again would change nothing, and an entry of another word with
            // the same hash lies further on the same path.
            Entry &entry = m_entries[slot - 1];
            if (entry.hash == hash && !entry.seen && entry.form.sameFolded(form)) {
                entry.seen = true;
                return;
            }
        }
    }

    bool seen(qsizetype number) const { return m_entries[size_t(number)].seen; }
    qsizetype size() const { return qsizetype(m_entries.size()); }

private:
    struct Entry
    {
        Form form;
        quint64 hash;
        bool seen;
    };

    size_t mask() const { return m_slots.size() - 1; }
    // The high bits, since the low ones pick the slot.
    static size_t filterBit(quint64 hash) { return size_t(hash >> 44); }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        for (size_t number = 0; number < m_entries.size(); ++number) {
            size_t at = size_t(m_entries[number].hash) & mask();
            while (m_slots[at] != 0)
                at = (at + 1) & mask();
            m_slots[at] = number + 1;
        }
    }

    std::vector<Entry> m_entries;
    std::vector<size_t> m_slots = std::vector<size_t>(16, 0); // entry number + 1; 0 is free
    std::vector<quint64> m_filter = std::vector<quint64>((size_t(1) << 20) / 64);
    qsizetype m_shortest = std::numeric_limits<qsizetype>::max();
    qsizetype m_longest = 0;
};

// Qt's string hash is slow for the same reason as above.
struct ExactHash
{
    size_t operator()(const QString &word) const noexcept
    {
        UnitHasher hasher;
        for (const QChar c : word)
            hasher.add(c.unicode());
        return size_t(hasher.value());
    }
};

// Marks every word of the text that the table holds: each run of letters with
// single hyphens between letters, and each part of a run that has hyphens.
void markWordsOfText(const QString &text, WordTable &table)
{
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        if (!text[at].isLetter()) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        bool hasHyphens = false;
        for (;;) {
            while (at < size && text[at].isLetter())
                ++at;
            if (at + 1 < size && text[at] == u'-' && text[at + 1].isLetter()) {
                hasHyphens = true;
                ++at;
                continue;
            }
            break;
        }
        const QStringView word = QStringView(text).mid(start, at - start);
        table.markIfPresent(word);
        if (hasHyphens) {
            qsizetype partStart = 0;
            for (qsizetype i = 0; i <= word.size(); ++i) {
                if (i == word.size() || word[i] == u'-') {
                    table.markIfPresent(word.mid(partStart, i - partStart));
                    partStart = i + 1;
                }
            }
        }
    }
}

// Calls `visit` with each split in the order of the text.
template <typename Visit>
void forEachSplit(const QString &text, Visit visit)
{
    // From LF to LF, which the search for one character finds fastest.
    qsizetype lineStart = 0;
    for (qsizetype lineFeed = text.indexOf(u'\n', 1); lineFeed > 0;
         lineFeed = text.indexOf(u'\n', lineFeed + 1)) {
        const qsizetype lineBreak = lineFeed - 1;
        if (text[lineBreak] != u'\r')
            continue;
        Split split;
        if (findSplit(text, lineStart, lineBreak, split))
            visit(split);
        lineStart = lineFeed + 1;
    }
}

} // namespace

QString rejoinHyphenatedWords(const QString &text,
                              const std::function<bool(const QString &)> &knownWord)
{
    const QStringView source(text);

    // The splits are found again when the result is written rather than
    // kept, which holds memory to two numbers per split.
    struct Forms
    {
        qsizetype joined;
        qsizetype hyphenated;
    };
    std::vector<Forms> forms;
    WordTable table;
    forEachSplit(text, [&](const Split &split) {
        const QStringView first = source.mid(split.firstStart, split.hyphen - split.firstStart);
        const QStringView second = source.mid(split.wordStart, split.letterEnd - split.wordStart);
        forms.push_back({table.add({first, false, second}), table.add({first, true, second})});
    });
    if (forms.empty())
        return text;
    markWordsOfText(text, table);

    std::unordered_map<QString, bool, ExactHash> known;
    QString word;
    const auto knows = [&]() {
        auto found = known.find(word);
        if (found == known.end())
            found = known.emplace(word, knownWord(word)).first;
        return found->second;
    };
    // A word split the same way again, as written, is decided as the first
    // time, found by its entry and compared rather than looked up by hash.
    struct Decided
    {
        QStringView first;
        QStringView second;
        bool keep;
    };
    std::vector<std::optional<Decided>> decided(size_t(table.size()));
    const auto keepsHyphen = [&](const Split &split, const Forms &form) {
        const bool joinedSeen = table.seen(form.joined);
        const bool hyphenatedSeen = table.seen(form.hyphenated);
        if (joinedSeen != hyphenatedSeen)
            return hyphenatedSeen;
        if (!knownWord)
            return true;
        const QStringView whole = source.mid(split.firstStart, split.hyphen - split.firstStart);
        const QStringView second = source.mid(split.wordStart, split.letterEnd - split.wordStart);
        std::optional<Decided> &memo = decided[size_t(form.hyphenated)];
        if (memo && memo->first == whole && memo->second == second)
            return memo->keep;
        // The dictionary judges the last part of the first half only: the
        // hyphens before it ("self-con-") stand in any case.
        const QStringView first = whole.mid(whole.lastIndexOf(u'-') + 1);
        word.truncate(0);
        word.append(first).append(second);
        bool keep = !knows();
        if (!keep) {
            word.insert(first.size(), u'-');
            keep = knows();
        }
        memo = Decided {whole, second, keep};
        return keep;
    };

    // Where a line is both the second half of one split and the first half of
    // the next, nothing of it is left after its moved part, which ends in the
    // next split's hyphen: the next split then takes over from the copy.
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    size_t number = 0;
    forEachSplit(text, [&](const Split &split) {
        const qsizetype lineBreak = split.hyphen + 1;
        const bool keep = keepsHyphen(split, forms[number++]);
        out.append(source.mid(copied, (keep ? lineBreak : split.hyphen) - copied));
        copied = split.wordStart;
        if (split.restEmpty && split.restStart == split.moveEnd)
            return;
        out.append(source.mid(copied, split.moveEnd - copied));
        if (!split.restEmpty) {
            out.append(u"\r\n");
            out.append(source.mid(lineBreak + 2, split.wordStart - lineBreak - 2));
        }
        copied = split.restStart;
    });
    out.append(source.mid(copied));
    return out;
}
