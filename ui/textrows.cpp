#include "textrows.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

bool isLineBreakAt(const QString &text, qsizetype i)
{
    return i >= 0 && i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n';
}

// Scripts written without blanks may wrap after any of their characters.
bool wrapsAfter(char16_t u)
{
    return (u >= 0x2e80 && u <= 0x9fff) || (u >= 0xac00 && u <= 0xd7af)
        || (u >= 0xf900 && u <= 0xfaff) || (u >= 0xff00 && u <= 0xffef);
}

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

qreal CharWidths::of(const QString &text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QFontMetricsF(m_font).horizontalAdvance(text.mid(i, 2));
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
    m_width = width;
    m_starts.assign(1, 0);
    breakRows(text, 0, 0, m_starts, widths);
}

void TextRows::update(const QString &text, int start, int removed, int added, CharWidths &widths)
{
    // An edit can pull the first word of its row up into the row before, so
    // the rows are broken again from two rows before the one it touched.
    const auto touched = std::upper_bound(m_starts.begin(), m_starts.end(), start) - 1;
    const size_t kept = size_t(std::max<ptrdiff_t>(0, touched - m_starts.begin() - 2));
    const size_t after = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), start + removed)
                                - m_starts.begin());
    const int shift = added - removed;
    std::vector<int> found;
    const int met = breakRows(text, m_starts[kept], start + added, found, widths, &m_starts,
                              shift, after);
    std::vector<int> rest;
    if (met >= 0) {
        rest.reserve(m_starts.size() - size_t(met) - 1);
        for (size_t j = size_t(met) + 1; j < m_starts.size(); ++j)
            rest.push_back(m_starts[j] + shift);
    }
    m_starts.resize(kept + 1);
    m_starts.insert(m_starts.end(), found.begin(), found.end());
    m_starts.insert(m_starts.end(), rest.begin(), rest.end());
}

int TextRows::breakRows(const QString &text, int from, int until, std::vector<int> &into,
                        CharWidths &widths, const std::vector<int> *old, int shift,
                        size_t oldFrom) const
{
    const int n = int(text.size());
    const QChar *chars = text.constData();
    size_t j = oldFrom;
    // Adds a row start; true once it is an old one past the edit, from where
    // the old rows hold again.
    auto startRow = [&](int at) {
        into.push_back(at);
        if (!old || at < until)
            return false;
        while (j < old->size() && (*old)[j] + shift < at)
            ++j;
        return j < old->size() && (*old)[j] + shift == at;
    };
    int rowStart = from;
    int lastBlankEnd = -1;
    qreal x = 0;
    for (int i = from; i < n;) {
        const char16_t u = chars[i].unicode();
        if (u == u'\r' && i + 1 < n && chars[i + 1] == u'\n') {
            i += 2;
            if (startRow(i))
                return int(j);
            rowStart = i;
            lastBlankEnd = -1;
            x = 0;
            continue;
        }
        if (u == u' ' || u == u'\t') {
            // Blanks at the end of a row hang past its edge.
            x = u == u'\t' ? widths.afterTab(x) : x + widths.of(text, i);
            lastBlankEnd = ++i;
            continue;
        }
        const qreal width = widths.of(text, i);
        const bool mark = u >= 0x300 && QChar::isMark(u);
        if (x + width > m_width && i > rowStart && !mark) {
            const int next = lastBlankEnd > rowStart ? lastBlankEnd : i;
            if (startRow(next))
                return int(j);
            rowStart = i = next;
            lastBlankEnd = -1;
            x = 0;
            continue;
        }
        x += width;
        i += QChar::isHighSurrogate(u) && i + 1 < n && chars[i + 1].isLowSurrogate() ? 2 : 1;
        if (wrapsAfter(u))
            lastBlankEnd = i;
    }
    return -1;
}

int TextRows::end(const QString &text, int row) const
{
    if (row + 1 >= count())
        return int(text.size());
    const int next = start(row + 1);
    return isLineBreakAt(text, next - 2) ? next - 2 : next;
}

bool TextRows::wrapped(const QString &text, int row) const
{
    return row + 1 < count() && !isLineBreakAt(text, start(row + 1) - 2);
}

int TextRows::rowOf(int position) const
{
    return int(std::upper_bound(m_starts.begin(), m_starts.end(), position) - m_starts.begin()) - 1;
}
