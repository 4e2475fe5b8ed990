#include "textrows.h"

#include "linebreaks.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>

namespace {

// Scripts written without blanks may wrap after any of their characters.
bool wrapsAfter(char16_t u)
{
    return (u >= 0x2e80 && u <= 0x9fff) || (u >= 0xac00 && u <= 0xd7af)
        || (u >= 0xf900 && u <= 0xfaff) || (u >= 0xff00 && u <= 0xffef);
}

// How far past an edit rows are worked out at once, and how many more at a
// time when they are asked for: a screenful or two, and many screenfuls.
constexpr int RowsPastAnEdit = 256;
constexpr int RowsPerSettling = 4096;

} // namespace

QChar standIn(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 && u != u'\t')
        return QChar(char16_t(0x2400 + u));
    switch (u) {
    case 0x7f: return QChar(char16_t(0x2421));
    case 0x2028: return QChar(char16_t(0x21b5));  // line separator
    case 0x2029: return QChar(char16_t(0x00b6));  // paragraph separator
    case 0xfdd0: case 0xfdd1: case 0xfffc:        // frame and object marks
        return QChar(char16_t(0xfffd));
    default: return c;
    }
}

CharWidths::CharWidths(const QFont &font)
    : m_font(font), m_tabStop(80), m_bmp(0x10000, -1.0f)
{
}

qreal CharWidths::measure(const QString &text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        const auto [kept, isNew] = m_astral.try_emplace(QChar::surrogateToUcs4(c, text[i + 1]), 0.0f);
        if (isNew)
            kept->second = float(QFontMetricsF(m_font).horizontalAdvance(text.mid(i, 2)));
        return kept->second;
    }
    float &width = m_bmp[c.unicode()];
    if (width < 0)
        width = float(QFontMetricsF(m_font).horizontalAdvance(QString(standIn(c))));
    return width;
}

qreal CharWidths::afterTab(qreal x) const
{
    return (std::floor(x / m_tabStop) + 1) * m_tabStop;
}

void TextRows::layOut(const QString &text, qreal width, CharWidths &widths)
{
    m_text = &text;
    m_widths = &widths;
    m_width = width;
    m_starts.assign(1, 0);
    m_settled = 0;
    rework(0, 0, 0, 1, std::numeric_limits<int>::max(), false);
}

void TextRows::rewrap(qreal width)
{
    m_width = width;
    m_settled = 0;
    m_toTheEnd = false;
}

void TextRows::update(int start, int removed, int added)
{
    const int shift = added - removed;
    // An edit can pull the first word of its row up into the row before, and
    // a CR or a surrogate just before it can change what that row holds; so
    // the rows are worked out again from two rows before the one holding the
    // character before the edit.
    const size_t touched = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), std::max(0, start - 1))
                                  - m_starts.begin()) - 1;
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), start + removed);
    const size_t twoBeforeSettled = m_settled > 2 ? m_settled - 2 : 0;
    if (touched > m_settled + 2) {
        // Among the guesses: they move with the text, and those inside the
        // replaced stretch go. The last rows worked out are worked out again,
        // as rows before an edit would be.
        std::for_each(after, m_starts.end(), [shift](int &rowStart) { rowStart += shift; });
        m_starts.erase(std::upper_bound(m_starts.begin(), m_starts.end(), start), after);
        m_settled = twoBeforeSettled;
        return;
    }
    // Near the guesses, the row that really holds the edit may be the last
    // one worked out.
    const size_t kept = touched > m_settled ? twoBeforeSettled : (touched > 2 ? touched - 2 : 0);
    rework(kept, start + added, shift, size_t(after - m_starts.begin()), RowsPastAnEdit, true);
}

void TextRows::rework(size_t kept, int until, int shift, size_t oldFrom, int pauseAfter,
                      bool meet) const
{
    std::vector<int> found;
    size_t met = 0;
    const Ending ending = breakRows(m_starts[kept], until, found, shift, meet ? oldFrom : m_starts.size(),
                                    met, pauseAfter);
    size_t settled = kept + found.size();
    bool toTheEnd = ending == Ended;
    std::vector<int> rest;
    if (ending == Met) {
        // The old rows after the meeting hold; those worked out still are,
        // and reach the end as far as they did.
        if (met <= m_settled) {
            settled += m_settled - met;
            toTheEnd = m_toTheEnd;
        }
        rest.reserve(m_starts.size() - met - 1);
        for (size_t j = met + 1; j < m_starts.size(); ++j)
            rest.push_back(m_starts[j] + shift);
    } else if (ending == Paused) {
        // The guesses after the rows worked out stay, moved by the edit.
        const int last = found.empty() ? m_starts[kept] : found.back();
        for (size_t j = oldFrom; j < m_starts.size(); ++j)
            if (m_starts[j] + shift > last)
                rest.push_back(m_starts[j] + shift);
    }
    m_starts.resize(kept + 1);
    m_starts.insert(m_starts.end(), found.begin(), found.end());
    m_starts.insert(m_starts.end(), rest.begin(), rest.end());
    m_settled = settled;
    m_toTheEnd = toTheEnd;
}

void TextRows::settleThrough(int position, int row) const
{
    while (!m_toTheEnd && (int(m_settled) < row || m_starts[m_settled] <= position)) {
        // As many rows at once as the guesses say are wanted, since each
        // round moves the rows after it.
        const size_t guessed = std::max(size_t(std::max(row, 0)),
                                        size_t(std::upper_bound(m_starts.begin(), m_starts.end(), position)
                                               - m_starts.begin()));
        const size_t rows = std::max(guessed, m_settled) - m_settled + RowsPerSettling;
        rework(m_settled, m_starts[m_settled] + 1, 0, m_settled + 1, int(rows), false);
    }
}

TextRows::Ending TextRows::breakRows(int from, int until, std::vector<int> &found, int shift,
                                     size_t oldFrom, size_t &met, int pauseAfter) const
{
    const QString &text = *m_text;
    CharWidths &widths = *m_widths;
    const int n = int(text.size());
    const QChar *chars = text.constData();
    size_t j = oldFrom;
    int pastUntil = 0;
    Ending ending = Ended;
    // Adds a row start; true where breaking stops: at an old start past the
    // edit, from where the old rows hold again, or to pause.
    auto startRow = [&](int at) {
        found.push_back(at);
        if (at < until)
            return false;
        while (j < m_starts.size() && m_starts[j] + shift < at)
            ++j;
        if (j < m_starts.size() && m_starts[j] + shift == at) {
            met = j;
            ending = Met;
            return true;
        }
        if (++pastUntil < pauseAfter)
            return false;
        ending = Paused;
        return true;
    };
    int rowStart = from;
    int lastBlankEnd = -1;
    qreal x = 0;
    for (int i = from; i < n;) {
        int next = -1; // where a new row starts, if one does here
        const char16_t u = chars[i].unicode();
        if (u == u'\r' && i + 1 < n && chars[i + 1] == u'\n') {
            next = i + 2;
        } else if (u == u' ' || u == u'\t') {
            // Blanks at the end of a row hang past its edge, as far as one
            // row more; a longer run wraps as a word does.
            if (x > 2 * m_width && i > rowStart) {
                next = i;
            } else {
                x = u == u'\t' ? widths.afterTab(x) : x + widths.of(text, i);
                lastBlankEnd = ++i;
                continue;
            }
        } else {
            const qreal width = widths.of(text, i);
            const bool mark = u >= 0x300 && QChar::isMark(u);
            if (x + width > m_width && i > rowStart && !mark) {
                next = lastBlankEnd > rowStart ? lastBlankEnd : i;
            } else {
                x += width;
                i += QChar::isHighSurrogate(u) && i + 1 < n && chars[i + 1].isLowSurrogate() ? 2 : 1;
                if (wrapsAfter(u))
                    lastBlankEnd = i;
                continue;
            }
        }
        if (startRow(next))
            return ending;
        rowStart = i = next;
        lastBlankEnd = -1;
        x = 0;
    }
    return Ended;
}

int TextRows::start(int row) const
{
    settleThrough(-1, row);
    return m_starts[size_t(std::min(row, count() - 1))];
}

int TextRows::end(int row) const
{
    settleThrough(-1, row + 1);
    if (row + 1 >= count())
        return int(m_text->size());
    const int next = m_starts[size_t(row) + 1];
    return isLineBreakAt(*m_text, next - 2) ? next - 2 : next;
}

bool TextRows::wrapped(int row) const
{
    settleThrough(-1, row + 1);
    return row + 1 < count() && !isLineBreakAt(*m_text, m_starts[size_t(row) + 1] - 2);
}

int TextRows::rowOf(int position) const
{
    settleThrough(position, -1);
    return int(std::upper_bound(m_starts.begin(), m_starts.end(), position) - m_starts.begin()) - 1;
}
