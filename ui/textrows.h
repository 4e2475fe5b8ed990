#pragma once

#include <QFont>
#include <QString>

#include <unordered_map>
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
    // Asked once for every character a row takes, so the common case is here.
    qreal of(const QString &text, qsizetype i)
    {
        const char16_t c = text[i].unicode();
        if (!QChar::isSurrogate(c) && m_bmp[c] >= 0)
            return m_bmp[c];
        return measure(text, i);
    }
    qreal tabStop() const { return m_tabStop; }
    // The x where a tab at x ends.
    qreal afterTab(qreal x) const;

private:
    qreal measure(const QString &text, qsizetype i);

    QFont m_font;
    qreal m_tabStop;
    std::vector<float> m_bmp; // negative until measured
    std::unordered_map<char32_t, float> m_astral;
};

// Where the edit area's rows start. Each line of the document (ended by a
// CR LF) is wrapped at the view's width after a run of blanks, or anywhere in
// a word wider than a row; a CR LF ends its row and is never shown.
//
// The rows are worked out once for the whole text. After an edit they are
// worked out again from the row before it until they meet the old ones, or
// for a few hundred rows past it; beyond that the old rows, moved by the
// edit, stand in until a row there is asked for, and are worked out then.
// So a key pressed in a megabyte standing on one line costs a few rows, not
// the megabyte, even in a line without a blank, whose rows never meet the
// old ones again. Every row a caller gets is worked out.
class TextRows
{
public:
    // All rows of `text` at `width` pixels. The text and the widths are
    // kept by reference for the rows worked out later.
    void layOut(const QString &text, qreal width, CharWidths &widths);
    // The same text at another width, or with other character widths: the
    // rows are worked out again as they are asked for, the old ones standing
    // in meanwhile.
    void rewrap(qreal width);
    // The text has just had `removed` characters at `start` replaced by `added`.
    void update(int start, int removed, int added);

    // The number of rows, of which those not yet worked out are guessed.
    int count() const { return int(m_starts.size()); }
    int start(int row) const;
    // Where the row's shown characters end: before its CR LF, if it has one.
    int end(int row) const;
    // Whether the row ends where it was wrapped, not at a line break or the end.
    bool wrapped(int row) const;
    // The row a position is shown on: at a wrap, the row it starts.
    int rowOf(int position) const;
    qreal width() const { return m_width; }

private:
    enum Ending { Met, Ended, Paused };
    // Breaks rows after the row start `from`, appending their starts to
    // `found`; stops where a start at or past `until` equals a start in
    // m_starts from index `oldFrom` on, moved by `shift` (`met` is its
    // index), at the end of the text, or `pauseAfter` rows past `until`.
    Ending breakRows(int from, int until, std::vector<int> &found, int shift, size_t oldFrom,
                     size_t &met, int pauseAfter) const;
    // Works the rows after row `kept` out again, up to `until` and beyond,
    // keeping the old rows from `oldFrom` on, moved by `shift`, where they
    // are not worked out again. Only rows that were worked out may `meet`:
    // a guess equal to a row worked out says nothing about the guesses after.
    void rework(size_t kept, int until, int shift, size_t oldFrom, int pauseAfter, bool meet) const;
    // Works out the rows up to the one holding `position`, or up to `row`.
    void settleThrough(int position, int row) const;

    const QString *m_text = nullptr;
    CharWidths *m_widths = nullptr;
    qreal m_width = 0;
    // m_starts[0 .. m_settled] are worked out; the rest are guesses. The
    // rows are all worked out once the last of them is known to end where
    // the text does.
    mutable std::vector<int> m_starts {0};
    mutable size_t m_settled = 0;
    mutable bool m_toTheEnd = true;
};
