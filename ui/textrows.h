#pragma once

#include <QFont>
#include <QString>

#include <vector>

// The one character the edit area shows for a document character that is not
// part of a line break: control codes as their Unicode control pictures (a
// lone CR as U+240D, a lone LF as U+240A), the Unicode line and paragraph
// separators and the text widgets' own frame and object marks as visible
// marks; any other character as itself.
QChar standIn(QChar c);

// The widths the edit area draws characters at, measured once per character
// of the font and kept.
class CharWidths
{
public:
    explicit CharWidths(const QFont &font = QFont());

    // The advance of the character at text[i] (a surrogate pair as one).
    qreal of(const QString &text, qsizetype i);
    qreal tabStop() const { return m_tabStop; }
    // The x where a tab at x ends.
    qreal afterTab(qreal x) const;

private:
    QFont m_font;
    qreal m_tabStop;
    std::vector<float> m_bmp; // negative until measured
};

// Where the edit area's rows start. Each line of the document (ended by a
// CR LF) is wrapped at the view's width after a run of blanks, or anywhere in
// a word wider than a row; a CR LF ends its row and is never shown. The rows
// are worked out once for the whole text; after an edit only from the row
// before it until they meet the old ones again, so a key pressed in a
// megabyte standing on one line costs a few rows, not the megabyte.
class TextRows
{
public:
    // All rows of `text` at `width` pixels.
    void layOut(const QString &text, qreal width, CharWidths &widths);
    // `text` has just had `removed` characters at `start` replaced by `added`.
    void update(const QString &text, int start, int removed, int added, CharWidths &widths);

    int count() const { return int(m_starts.size()); }
    int start(int row) const { return m_starts[size_t(row)]; }
    // Where the row's shown characters end: before its CR LF, if it has one.
    int end(const QString &text, int row) const;
    // Whether the row ends where it was wrapped, not at a line break or the end.
    bool wrapped(const QString &text, int row) const;
    // The row a position is shown on: at a wrap, the row it starts.
    int rowOf(int position) const;
    qreal width() const { return m_width; }

private:
    // The row starts after `from` (itself a row start) up to the first that
    // is at least `until` and also an old start `old` positions further on,
    // or to the end of the text; returns where they met (-1 at the end).
    int breakRows(const QString &text, int from, int until, std::vector<int> &into,
                  CharWidths &widths, const std::vector<int> *old = nullptr, int shift = 0,
                  size_t oldFrom = 0) const;

    std::vector<int> m_starts {0};
    qreal m_width = 0;
};
