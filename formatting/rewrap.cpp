#include "rewrap.h"

#include <QCoreApplication>
#include <QStringView>

#include <vector>

namespace {

// Leading spaces a quote prefix may have; with more the line is indented text.
constexpr qsizetype QuoteIndent = 3;
// Spaces after the prefix that make a line code or a table; inside a list
// item they count from the item's text.
constexpr qsizetype CodeIndent = 4;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The end of the list marker that starts at `at` ("-", "*", "•", or digits
// then "." or ")"), or -1 where none does.
qsizetype markerEnd(const QChar *c, qsizetype at, qsizetype end)
{
    if (at >= end)
        return -1;
    if (c[at] == u'-' || c[at] == u'*' || c[at] == u'\u2022')
        return at + 1;
    qsizetype p = at;
    while (p < end && c[p] >= u'0' && c[p] <= u'9')
        ++p;
    if (p == at || p == end || (c[p] != u'.' && c[p] != u')'))
        return -1;
    return p + 1;
}

// One line of the text, without its CR LF, as far as rewrapping reads it.
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype depth = 0;     // the number of ">" in the prefix
    qsizetype coreEnd = 0;   // after the prefix's last ">"; `begin` when unquoted
    qsizetype textStart = 0; // after the prefix, its one space included
    qsizetype firstText = 0; // the first character after the prefix that is not a blank
    bool tabbed = false;     // a tab among the blanks before it
};

// Reads the text line by line: a line is kept as it is or joins the open
// paragraph, which is written out once a line ends it.
class Rewrapper
{
public:
    Rewrapper(const QString &text, int width)
        : m_text(text), m_c(text.constData()), m_n(text.size()), m_width(width)
    {
    }

    QString run()
    {
        // Rewrapped paragraphs are seldom much longer than the original.
        m_out.reserve(m_n + m_n / 8 + 16);
        const QStringView all(m_text);
        qsizetype at = 0;
        while (at < m_n) {
            const qsizetype lineFeed = all.indexOf(u"\r\n", at);
            const qsizetype end = lineFeed < 0 ? m_n : lineFeed;
            handle(read(at, end));
            at = lineFeed < 0 ? m_n : lineFeed + 2;
        }
        close();
        // Every line was written with its CR LF; the last one gets it only
        // where the text had it.
        if (!m_out.isEmpty() && !all.endsWith(u"\r\n"))
            m_out.chop(2);
        return m_out;
    }

private:
    Line read(qsizetype begin, qsizetype end) const
    {
        const QChar *c = m_c;
        Line line;
        line.begin = begin;
        line.end = end;
        qsizetype at = begin;
        while (at < end && at - begin < QuoteIndent && c[at] == u' ')
            ++at;
        if (at < end && c[at] == u'>') {
            // ">" runs with spaces between them; spaces not followed by
            // another ">" are read again below, so none is read more than twice.
            for (;;) {
                while (at < end && c[at] == u'>') {
                    ++line.depth;
                    ++at;
                }
                line.coreEnd = at;
                qsizetype next = at;
                while (next < end && c[next] == u' ')
                    ++next;
                if (next == end || c[next] != u'>')
                    break;
                at = next;
            }
            line.textStart = line.coreEnd + (line.coreEnd < end && c[line.coreEnd] == u' ' ? 1 : 0);
        } else {
            line.coreEnd = line.textStart = begin;
        }
        at = line.textStart;
        while (at < end && isBlank(c[at])) {
            line.tabbed = line.tabbed || c[at] == u'\t';
            ++at;
        }
        line.firstText = at;
        return line;
    }

    void handle(const Line &line)
    {
        // Lines to keep are told apart first, so that neither indentation
        // nor a marker can draw them into a paragraph.
        const QChar *c = m_c;
        if (m_signatureDepth >= 0) {
            if (line.depth >= m_signatureDepth)
                return keep(line);
            m_signatureDepth = -1;
        }
        if (line.firstText == line.end) {
            close();
            return keep(line);
        }
        const qsizetype t = line.textStart;
        if (line.end - t == 3 && c[t] == u'-' && c[t + 1] == u'-' && c[t + 2] == u' ') {
            close();
            m_signatureDepth = line.depth;
            return keep(line);
        }
        const bool sameDepth = m_open && line.depth == m_depth;
        const qsizetype codeIndent = (sameDepth ? m_itemColumn : 0) + CodeIndent;
        if (line.tabbed || line.firstText - line.textStart >= codeIndent) {
            close();
            return keep(line);
        }
        const qsizetype token = markerEnd(c, line.firstText, line.end);
        if (token >= 0 && (token == line.end || isBlank(c[token]))) {
            qsizetype words = token;
            while (words < line.end && isBlank(c[words]))
                ++words;
            close();
            // A marker with no text is an empty item, kept as it is; were it
            // joined to a paragraph, it could not be told from one again.
            if (words == line.end)
                return keep(line);
            return open(line, token, words);
        }
        if (sameDepth)
            return extend(line, line.firstText);
        close();
        open(line, -1, line.firstText);
    }

    void keep(const Line &line)
    {
        m_out.append(QStringView(m_c + line.begin, line.end - line.begin));
        m_out.append(u"\r\n");
    }

    // A paragraph starts at `line`: a list item where `token` ends its
    // marker, else -1; its words start at `words`.
    void open(const Line &line, qsizetype token, qsizetype words)
    {
        m_open = true;
        m_depth = line.depth;
        // The heads are written from the text itself: most paragraphs are a
        // line or two, and building strings for each would cost more.
        m_prefixBegin = line.begin;
        m_prefixEnd = line.coreEnd;
        m_markerBegin = line.textStart;
        m_markerEnd = token >= 0 ? token : line.textStart;
        m_itemColumn = token >= 0 ? token - line.textStart + 1 : 0;
        // Where the prefix and indentation take more than half of each line,
        // filling would give lines that are mostly quoting, and a text many
        // times as long as the paragraph; such a paragraph stays as it is.
        const qint64 head = (m_prefixEnd - m_prefixBegin) + (m_depth > 0 ? 1 : 0) + m_itemColumn;
        m_asItIs = 2 * head > m_width;
        m_room = m_width - head;
        m_begin = line.begin;
        m_end = line.end;
        m_lineLength = -1;
        m_unit.clear();
        if (!m_asItIs)
            addWords(words, line.end);
    }

    // The paragraph's prefix, given a space after its last ">", then on its
    // first line any list marker, on the others as many spaces.
    void writeHead(bool first)
    {
        m_out.append(QStringView(m_c + m_prefixBegin, m_prefixEnd - m_prefixBegin));
        if (m_depth > 0)
            m_out.append(QLatin1Char(' '));
        if (m_itemColumn == 0)
            return;
        if (first) {
            m_out.append(QStringView(m_c + m_markerBegin, m_markerEnd - m_markerBegin));
            m_out.append(QLatin1Char(' '));
        } else {
            m_out.resize(m_out.size() + m_itemColumn, QLatin1Char(' '));
        }
    }

    void extend(const Line &line, qsizetype words)
    {
        m_end = line.end;
        if (!m_asItIs)
            addWords(words, line.end);
    }

    void addWords(qsizetype from, qsizetype end)
    {
        const QChar *c = m_c;
        qsizetype at = from;
        for (;;) {
            while (at < end && isBlank(c[at]))
                ++at;
            if (at == end)
                return;
            const qsizetype word = at;
            while (at < end && !isBlank(c[at]))
                ++at;
            addWord(word, at);
        }
    }

    // A word that begins with ">" would read as quoting at the start of a
    // line, and one shaped like a list marker as a new item; either goes on
    // the line of the word before it. The words that must stay together wait
    // as one unit until the next word that may start a line.
    void addWord(qsizetype begin, qsizetype end)
    {
        const bool mustFollow = m_c[begin] == u'>' || markerEnd(m_c, begin, end) == end;
        if (!m_unit.empty() && mustFollow) {
            m_unit.push_back({begin, end});
            m_unitLength += 1 + (end - begin);
            return;
        }
        place();
        m_unit.push_back({begin, end});
        m_unitLength = end - begin;
    }

    // The waiting unit goes on the current line if it fits, else it starts
    // the next one, where it stands alone if even that line is too short.
    void place()
    {
        if (m_unit.empty())
            return;
        if (m_lineLength >= 0 && m_lineLength + 1 + m_unitLength <= m_room) {
            m_out.append(QLatin1Char(' '));
            m_lineLength += 1 + m_unitLength;
        } else {
            if (m_lineLength >= 0)
                m_out.append(u"\r\n");
            writeHead(m_lineLength < 0);
            m_lineLength = m_unitLength;
        }
        bool first = true;
        for (const Span &word : m_unit) {
            if (!first)
                m_out.append(QLatin1Char(' '));
            first = false;
            m_out.append(QStringView(m_c + word.begin, word.end - word.begin));
        }
        m_unit.clear();
    }

    void close()
    {
        if (!m_open)
            return;
        m_open = false;
        if (m_asItIs) {
            m_out.append(QStringView(m_c + m_begin, m_end - m_begin));
        } else {
            place();
        }
        m_out.append(u"\r\n");
    }

    struct Span
    {
        qsizetype begin;
        qsizetype end;
    };

    const QString &m_text;
    const QChar *m_c;
    const qsizetype m_n;
    const qint64 m_width;
    QString m_out;

    // Lines after a signature of this depth are kept down to the first line
    // quoted less deeply; -1 outside a signature.
    qsizetype m_signatureDepth = -1;

    // The open paragraph.
    bool m_open = false;
    qsizetype m_depth = 0;
    qsizetype m_prefixBegin = 0; // its first line's prefix, up to the last ">"
    qsizetype m_prefixEnd = 0;
    qsizetype m_markerBegin = 0; // an item's indentation and marker on its first line
    qsizetype m_markerEnd = 0;
    qsizetype m_itemColumn = 0;  // the indentation of an item's text; 0 outside items
    bool m_asItIs = false;
    qint64 m_room = 0;           // characters left after the head
    qsizetype m_begin = 0;       // its lines in the text, for a paragraph kept as it is
    qsizetype m_end = 0;
    qint64 m_lineLength = -1;    // of the line being filled, head not counted; -1 before the first
    std::vector<Span> m_unit;    // the words waiting to go on a line together
    qint64 m_unitLength = 0;
};

} // namespace

TextResult rewrapQuotedMail(const QString &text, int width)
{
    if (width < 1)
        return TextResult::refused(
            QCoreApplication::translate("LineLength", "Error: Number must be a valid integer greater than zero!"));
    QString rewrapped = Rewrapper(text, width).run();
    if (rewrapped == text)
        return TextResult::unchanged();
    return TextResult::done(std::move(rewrapped));
}
