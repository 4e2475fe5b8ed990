#include "htmltotext.h"

#include <gumbo.h>

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The page as UTF-8, the only text gumbo reads. A lone surrogate becomes
// U+FFFD, as invalid text is read everywhere else; Qt's own conversion would
// write a "?" that looks like the page's.
QByteArray utf8Of(const QString &text)
{
    QByteArray out;
    out.resize(text.size() * 3);
    char *at = out.data();
    const auto *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c < 0x80) {
            *at++ = char(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
            else
                c = 0xFFFD;
        }
        if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *at++ = char(0xE0 | (c >> 12));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *at++ = char(0xF0 | (c >> 18));
            *at++ = char(0x80 | ((c >> 12) & 0x3F));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *at++ = char(0x80 | (c & 0x3F));
    }
    out.truncate(at - out.data());
    return out;
}

// ---------------------------------------------------------------------------
// Everything gumbo allocates for one page, freed at once with the arena.
// gumbo's own freeing descends the tree recursively, a stack frame per level
// of nesting, and overflows the stack a few hundred thousand levels deep (a
// few ten thousand on a thread's smaller stack); with the arena it is never
// called. The parse itself keeps its open elements in a vector.
class Arena
{
public:
    static void *allocate(void *arena, size_t size) { return static_cast<Arena *>(arena)->take(size); }
    static void release(void *, void *) {}

private:
    void *take(size_t size)
    {
        size = (std::max<size_t>(size, 1) + Alignment - 1) & ~(Alignment - 1);
        if (size > BlockSize / 4) {
            // Large buffers, grown by doubling, get blocks of their own so
            // that the current block is not abandoned half full.
            m_blocks.emplace_back(new char[size]);
            return m_blocks.back().get();
        }
        if (size > size_t(m_end - m_at)) {
            m_blocks.emplace_back(new char[BlockSize]);
            m_at = m_blocks.back().get();
            m_end = m_at + BlockSize;
        }
        void *taken = m_at;
        m_at += size;
        return taken;
    }

    static constexpr size_t Alignment = alignof(std::max_align_t);
    static constexpr size_t BlockSize = size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_at = nullptr;
    char *m_end = nullptr;
};

// ---------------------------------------------------------------------------
// What each element is: to the parser, as far as the guard below needs it,
// and for the text.

// What an element means for the text; a hidden one is left out with all it holds.
enum class Role {
    Inline, Hidden, Paragraph, Line, Break, Image, Link, List, OrderedList, Item, Term,
    Description, Table, Row, Cell, Quote, Pre, WrittenTag
};

enum TagClass : unsigned {
    // Reopened after every block they were cut by, and copied when they are
    // mis-nested. b, i and their kin give no text: taken out, unclosed ones
    // cannot be copied into each of a page's paragraphs. a stays, for its
    // address; the parser never keeps more than one open.
    Formatting = 1u << 0,
    Void = 1u << 1,
    // The tokenizer reads the content as text up to the element's end tag,
    // or to the end of the page.
    RawText = 1u << 2,
    RestOfPage = 1u << 3,
    Heading = 1u << 4,
    // Start tags that close an open paragraph.
    ClosesParagraph = 1u << 5,
    // End tags that close their element through any inline elements in
    // between.
    BlockEnd = 1u << 6,
    // What an end tag of an inline element, and the search for an open list
    // item, do not pass.
    Barrier = 1u << 7,
    ScopeBoundary = 1u << 8,
    // Foreign (SVG, MathML) elements whose content is HTML again.
    IntegrationPoint = 1u << 9,
    // HTML start tags that end foreign content.
    BreaksOutOfForeign = 1u << 10,
};

struct TagRow
{
    GumboTag tag;
    Role role;
    unsigned classes;
};

// A row a tag, so that all the parser's rules and the text's for one element
// read together; a tag with no row is inline and in no class.
constexpr TagRow TagRows[] = {
    {GUMBO_TAG_A,             Role::Link,        0},
    {GUMBO_TAG_ADDRESS,       Role::Paragraph,   ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_APPLET,        Role::Hidden,      BlockEnd | Barrier | ScopeBoundary},
    {GUMBO_TAG_AREA,          Role::Inline,      Void | Barrier},
    {GUMBO_TAG_ARTICLE,       Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_ASIDE,         Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_AUDIO,         Role::Hidden,      0},
    {GUMBO_TAG_B,             Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_BASE,          Role::Inline,      Void | Barrier},
    {GUMBO_TAG_BASEFONT,      Role::Inline,      Void | Barrier},
    {GUMBO_TAG_BGSOUND,       Role::Inline,      Void | Barrier},
    {GUMBO_TAG_BIG,           Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_BLOCKQUOTE,    Role::Quote,       ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_BODY,          Role::Inline,      Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_BR,            Role::Break,       Void | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_BUTTON,        Role::Hidden,      BlockEnd | Barrier},
    {GUMBO_TAG_CANVAS,        Role::Hidden,      0},
    {GUMBO_TAG_CAPTION,       Role::Line,        Barrier | ScopeBoundary},
    {GUMBO_TAG_CENTER,        Role::Line,        ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_CODE,          Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_COL,           Role::Inline,      Void | Barrier},
    {GUMBO_TAG_COLGROUP,      Role::Inline,      Barrier},
    {GUMBO_TAG_DATALIST,      Role::Hidden,      0},
    {GUMBO_TAG_DD,            Role::Description, Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_DESC,          Role::Inline,      IntegrationPoint},
    {GUMBO_TAG_DETAILS,       Role::Paragraph,   ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_DIR,           Role::List,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_DIV,           Role::Line,        ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_DL,            Role::Paragraph,   ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_DT,            Role::Term,        Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_EM,            Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_EMBED,         Role::Hidden,      Void | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_FIELDSET,      Role::Paragraph,   ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_FIGCAPTION,    Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_FIGURE,        Role::Paragraph,   ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_FONT,          Role::Inline,      Formatting},
    {GUMBO_TAG_FOOTER,        Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_FOREIGNOBJECT, Role::Inline,      IntegrationPoint},
    {GUMBO_TAG_FORM,          Role::Paragraph,   ClosesParagraph | Barrier},
    {GUMBO_TAG_FRAME,         Role::Hidden,      Void | Barrier},
    {GUMBO_TAG_FRAMESET,      Role::Hidden,      Barrier},
    {GUMBO_TAG_H1,            Role::Paragraph,   Heading | ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_H2,            Role::Paragraph,   Heading | ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_H3,            Role::Paragraph,   Heading | ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_H4,            Role::Paragraph,   Heading | ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_H5,            Role::Paragraph,   Heading | ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_H6,            Role::Paragraph,   Heading | ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_HEAD,          Role::Hidden,      Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_HEADER,        Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_HGROUP,        Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_HR,            Role::Paragraph,   Void | ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_HTML,          Role::Inline,      Barrier | ScopeBoundary},
    {GUMBO_TAG_I,             Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_IFRAME,        Role::Hidden,      RawText | Barrier},
    {GUMBO_TAG_IMAGE,         Role::Inline,      Void},
    {GUMBO_TAG_IMG,           Role::Image,       Void | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_INPUT,         Role::Hidden,      Void | Barrier},
    {GUMBO_TAG_ISINDEX,       Role::Inline,      Void | Barrier},
    {GUMBO_TAG_KEYGEN,        Role::Hidden,      Void},
    {GUMBO_TAG_LEGEND,        Role::Line,        0},
    {GUMBO_TAG_LI,            Role::Item,        Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_LINK,          Role::Inline,      Void | Barrier},
    {GUMBO_TAG_LISTING,       Role::Pre,         ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_MAIN,          Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_MARQUEE,       Role::Line,        BlockEnd | Barrier | ScopeBoundary},
    {GUMBO_TAG_MENU,          Role::List,        ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_MENUITEM,      Role::Inline,      Barrier},
    {GUMBO_TAG_META,          Role::Inline,      Void | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_MI,            Role::Inline,      IntegrationPoint},
    {GUMBO_TAG_MN,            Role::Inline,      IntegrationPoint},
    {GUMBO_TAG_MO,            Role::Inline,      IntegrationPoint},
    {GUMBO_TAG_MS,            Role::Inline,      IntegrationPoint},
    {GUMBO_TAG_MTEXT,         Role::Inline,      IntegrationPoint},
    {GUMBO_TAG_NAV,           Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_NOBR,          Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_NOEMBED,       Role::Hidden,      RawText | Barrier},
    {GUMBO_TAG_NOFRAMES,      Role::Hidden,      RawText | Barrier},
    {GUMBO_TAG_NOSCRIPT,      Role::Hidden,      Barrier},
    {GUMBO_TAG_OBJECT,        Role::Hidden,      BlockEnd | Barrier | ScopeBoundary},
    {GUMBO_TAG_OL,            Role::OrderedList, ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_OPTGROUP,      Role::Hidden,      0},
    {GUMBO_TAG_OPTION,        Role::Hidden,      0},
    {GUMBO_TAG_P,             Role::Paragraph,   ClosesParagraph | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_PARAM,         Role::Hidden,      Void | Barrier},
    {GUMBO_TAG_PLAINTEXT,     Role::Pre,         RestOfPage | ClosesParagraph | Barrier},
    {GUMBO_TAG_PRE,           Role::Pre,         ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_RUBY,          Role::Inline,      BreaksOutOfForeign},
    {GUMBO_TAG_S,             Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_SCRIPT,        Role::Hidden,      RawText | Barrier},
    {GUMBO_TAG_SECTION,       Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_SELECT,        Role::Hidden,      Barrier},
    {GUMBO_TAG_SMALL,         Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_SOURCE,        Role::Inline,      Void | Barrier},
    {GUMBO_TAG_SPAN,          Role::Inline,      BreaksOutOfForeign},
    {GUMBO_TAG_STRIKE,        Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_STRONG,        Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_STYLE,         Role::Hidden,      RawText | Barrier},
    {GUMBO_TAG_SUB,           Role::Inline,      BreaksOutOfForeign},
    {GUMBO_TAG_SUMMARY,       Role::Line,        ClosesParagraph | BlockEnd | Barrier},
    {GUMBO_TAG_SUP,           Role::Inline,      BreaksOutOfForeign},
    {GUMBO_TAG_SVG,           Role::Hidden,      0},
    {GUMBO_TAG_TABLE,         Role::Table,       Barrier | ScopeBoundary | BreaksOutOfForeign},
    {GUMBO_TAG_TBODY,         Role::Inline,      Barrier},
    {GUMBO_TAG_TD,            Role::Cell,        Barrier | ScopeBoundary},
    {GUMBO_TAG_TEMPLATE,      Role::Hidden,      Barrier | ScopeBoundary},
    {GUMBO_TAG_TEXTAREA,      Role::Hidden,      RawText | Barrier},
    {GUMBO_TAG_TFOOT,         Role::Inline,      Barrier},
    {GUMBO_TAG_TH,            Role::Cell,        Barrier | ScopeBoundary},
    {GUMBO_TAG_THEAD,         Role::Inline,      Barrier},
    {GUMBO_TAG_TITLE,         Role::Hidden,      RawText | Barrier | IntegrationPoint},
    {GUMBO_TAG_TR,            Role::Row,         Barrier},
    {GUMBO_TAG_TRACK,         Role::Inline,      Void | Barrier},
    {GUMBO_TAG_TT,            Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_U,             Role::Inline,      Formatting | BreaksOutOfForeign},
    {GUMBO_TAG_UL,            Role::List,        ClosesParagraph | BlockEnd | Barrier | BreaksOutOfForeign},
    {GUMBO_TAG_VAR,           Role::Inline,      BreaksOutOfForeign},
    {GUMBO_TAG_VIDEO,         Role::Hidden,      0},
    {GUMBO_TAG_WBR,           Role::Inline,      Void | Barrier},
    {GUMBO_TAG_XMP,           Role::Pre,         RawText | ClosesParagraph | Barrier},
};

constexpr bool eachTagOnce()
{
    for (const TagRow &a : TagRows)
        for (const TagRow &b : TagRows)
            if (&a != &b && a.tag == b.tag)
                return false;
    return true;
}
static_assert(eachTagOnce(), "a later row would silently replace an earlier one");

struct TagInfo
{
    Role role = Role::Inline;
    unsigned classes = 0;
};

// Indexed by the tag, so that the guard's look-ups on every tag and open
// element cost one load.
constexpr std::array<TagInfo, GUMBO_TAG_LAST + 1> TagInfos = [] {
    std::array<TagInfo, GUMBO_TAG_LAST + 1> infos{};
    for (const TagRow &row : TagRows)
        infos[row.tag] = {row.role, row.classes};
    return infos;
}();

// Whether the tag is in any of `classes`.
bool has(GumboTag tag, unsigned classes)
{
    return (TagInfos[tag].classes & classes) != 0;
}

bool isHeading(GumboTag tag) { return has(tag, Heading); }
bool isBarrier(GumboTag tag) { return has(tag, Barrier); }
bool isScopeBoundary(GumboTag tag) { return has(tag, ScopeBoundary); }
bool isButtonScopeBoundary(GumboTag tag) { return tag == GUMBO_TAG_BUTTON || isScopeBoundary(tag); }

bool isListItemScopeBoundary(GumboTag tag)
{
    return tag == GUMBO_TAG_OL || tag == GUMBO_TAG_UL || isScopeBoundary(tag);
}

bool isTableScopeBoundary(GumboTag tag)
{
    return tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_TABLE || tag == GUMBO_TAG_TEMPLATE;
}

bool isSelectScopeBoundary(GumboTag tag)
{
    return tag != GUMBO_TAG_OPTION && tag != GUMBO_TAG_OPTGROUP;
}

bool isTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool equalsIgnoringCase(const char *s, qsizetype size, const char *lower)
{
    const qsizetype n = qsizetype(std::strlen(lower));
    if (size != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
        if (c != lower[i])
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The guard: the page's tags read once before gumbo reads them, with the
// open elements followed as the parser follows them, so that no input makes
// the parse slow or large. gumbo looks through its open elements for every
// start tag (100,000 nested divs take it half a minute), compares each new
// attribute with the tag's others, and reopens every unclosed formatting
// element in every later paragraph (43 KB of mark-up made a gigabyte).
//
// So: start tags deeper than MaxDepth are ignored, as browsers flatten such
// trees; formatting tags are taken out, or made spans where their attributes
// could hide what they hold; a tag keeps at most MaxAttributes attributes; a
// second html or body tag, which only adds attributes, goes. Where this
// reading and the parser's differ, it errs towards counting elements still
// open, which only flattens sooner.
//
// What is taken out is replaced by "<!>", an empty comment, so that the text
// on either side is not joined into a tag or a character reference.
class Guard
{
public:
    static constexpr size_t MaxDepth = 512;
    static constexpr int MaxAttributes = 64;

    explicit Guard(const QByteArray &page) : m_in(page.constData()), m_size(page.size())
    {
        m_out.reserve(m_size + m_size / 16 + 16);
    }

    // The page to parse; hasMarkup tells whether it holds a tag of HTML's.
    QByteArray run(bool &hasMarkup)
    {
        qsizetype at = 0;
        while (at < m_size) {
            const void *lt = std::memchr(m_in + at, '<', size_t(m_size - at));
            if (!lt) {
                copy(at, m_size);
                break;
            }
            const qsizetype tagAt = static_cast<const char *>(lt) - m_in;
            copy(at, tagAt);
            at = markup(tagAt);
        }
        hasMarkup = m_hasMarkup;
        return std::move(m_out);
    }

private:
    struct Open
    {
        GumboTag tag;
        bool foreign;
        GumboTag madeSpanFrom; // GUMBO_TAG_LAST for an element as written
    };

    struct Tag
    {
        GumboTag tag = GUMBO_TAG_UNKNOWN;
        bool selfClosing = false;
        bool hides = false;     // hidden or style, which could hide its content
        bool fontStyled = false; // color, face or size: a font that ends SVG or MathML
        int attributes = 0;
        qsizetype nameEnd = 0;
        qsizetype keptEnd = 0; // after the last attribute kept
        qsizetype end = 0;     // after the ">"
    };

    static constexpr size_t None = size_t(-1);

    void copy(qsizetype from, qsizetype to) { m_out.append(m_in + from, to - from); }
    void takeOut() { m_out.append("<!>", 3); }
    // Characters that the parser must read as text and nothing else.
    void copyAsText(qsizetype from, qsizetype to)
    {
        for (qsizetype at = from; at < to; ++at) {
            if (m_in[at] == '&')
                m_out.append("&amp;", 5);
            else if (m_in[at] == '<')
                m_out.append("&lt;", 4);
            else
                m_out.append(m_in[at]);
        }
    }

    qsizetype find(const char *what, qsizetype from) const
    {
        const qsizetype n = qsizetype(std::strlen(what));
        for (qsizetype at = from; at + n <= m_size; ++at) {
            const void *hit = std::memchr(m_in + at, what[0], size_t(m_size - at));
            if (!hit)
                return -1;
            at = static_cast<const char *>(hit) - m_in;
            if (at + n <= m_size && std::memcmp(m_in + at, what, size_t(n)) == 0)
                return at;
        }
        return -1;
    }

    // After the ">" that ends a comment, a doctype or the like at `from`, or
    // the end of the page.
    qsizetype afterNext(char c, qsizetype from) const
    {
        const void *hit = from < m_size ? std::memchr(m_in + from, c, size_t(m_size - from)) : nullptr;
        return hit ? static_cast<const char *>(hit) - m_in + 1 : m_size;
    }

    // Reads the mark-up at a "<" and returns where the text after it starts.
    qsizetype markup(qsizetype at)
    {
        const qsizetype next = at + 1;
        if (next >= m_size) {
            copy(at, m_size);
            return m_size;
        }
        const char c = m_in[next];
        const bool isEndTag = c == '/' && next + 1 < m_size && isAsciiLetter(m_in[next + 1]);
        if (isEndTag || isAsciiLetter(c)) {
            Tag t;
            if (!scan(isEndTag ? next + 1 : next, t)) {
                copy(at, m_size);
                return m_size;
            }
            return isEndTag ? endTag(at, t) : startTag(at, t);
        }
        qsizetype end = next;
        if (c == '!') {
            if (m_size - at >= 4 && std::memcmp(m_in + at, "<!--", 4) == 0) {
                end = commentEnd(at + 4);
            } else if (m_size - at >= 9 && std::memcmp(m_in + at, "<![CDATA[", 9) == 0) {
                // The parser stops the whole program on an assertion for some
                // sections in tables, so none reaches it: in SVG or MathML
                // what a section holds goes on as the text it is; elsewhere
                // it is a comment up to the first ">", as it reads there, and
                // is taken out.
                if (m_open.empty() || !m_open.back().foreign) {
                    takeOut();
                    return afterNext('>', at);
                }
                const qsizetype close = find("]]>", at + 9);
                copyAsText(at + 9, close < 0 ? m_size : close);
                return close < 0 ? m_size : close + 3;
            } else {
                end = afterNext('>', at);
            }
        } else if (c == '?' || c == '/') {
            end = afterNext('>', at);
        }
        copy(at, end);
        return end;
    }

    qsizetype commentEnd(qsizetype from) const
    {
        if (from < m_size && m_in[from] == '>')
            return from + 1;
        if (from + 1 < m_size && m_in[from] == '-' && m_in[from + 1] == '>')
            return from + 2;
        for (qsizetype at = from;;) {
            const qsizetype dashes = find("--", at);
            if (dashes < 0)
                return m_size;
            if (dashes + 2 < m_size && m_in[dashes + 2] == '>')
                return dashes + 3;
            if (dashes + 3 < m_size && m_in[dashes + 2] == '!' && m_in[dashes + 3] == '>')
                return dashes + 4;
            at = dashes + 1;
        }
    }

    // Reads a tag whose name starts at `at`, as the tokenizer does; false when
    // the page ends inside it, which makes the tokenizer drop it.
    bool scan(qsizetype at, Tag &t) const
    {
        qsizetype i = at;
        while (i < m_size && !isTagSpace(m_in[i]) && m_in[i] != '/' && m_in[i] != '>')
            ++i;
        t.tag = gumbo_tagn_enum(m_in + at, unsigned(i - at));
        t.nameEnd = t.keptEnd = i;
        for (;;) {
            while (i < m_size && (isTagSpace(m_in[i]) || m_in[i] == '/')) {
                if (m_in[i] == '/' && i + 1 < m_size && m_in[i + 1] == '>')
                    t.selfClosing = true;
                ++i;
            }
            if (i >= m_size)
                return false;
            if (m_in[i] == '>') {
                t.end = i + 1;
                return true;
            }
            const qsizetype nameAt = i++;
            while (i < m_size && !isTagSpace(m_in[i]) && m_in[i] != '/' && m_in[i] != '>'
                   && m_in[i] != '=')
                ++i;
            const qsizetype nameSize = i - nameAt;
            while (i < m_size && isTagSpace(m_in[i]))
                ++i;
            if (i < m_size && m_in[i] == '=') {
                ++i;
                while (i < m_size && isTagSpace(m_in[i]))
                    ++i;
                if (i >= m_size)
                    return false;
                if (m_in[i] == '"' || m_in[i] == '\'') {
                    const void *close = std::memchr(m_in + i + 1, m_in[i], size_t(m_size - i - 1));
                    if (!close)
                        return false;
                    i = static_cast<const char *>(close) - m_in + 1;
                } else {
                    while (i < m_size && !isTagSpace(m_in[i]) && m_in[i] != '>')
                        ++i;
                }
            }
            if (++t.attributes > MaxAttributes)
                continue;
            t.keptEnd = i;
            const char *name = m_in + nameAt;
            if (equalsIgnoringCase(name, nameSize, "hidden") || equalsIgnoringCase(name, nameSize, "style"))
                t.hides = true;
            if (equalsIgnoringCase(name, nameSize, "color") || equalsIgnoringCase(name, nameSize, "face")
                || equalsIgnoringCase(name, nameSize, "size"))
                t.fontStyled = true;
        }
    }

    // The tag as written, or with its attributes cut to MaxAttributes.
    void pass(const Tag &t, qsizetype at)
    {
        if (t.attributes <= MaxAttributes) {
            copy(at, t.end);
        } else {
            copy(at, t.keptEnd);
            m_out.append('>');
        }
    }

    // An unknown tag the guard does not pass on, in a page with no tag of
    // HTML's so far, stays what plain text means by it: text, as written.
    void emitAsText(const Tag &t, qsizetype at)
    {
        for (qsizetype i = at; i < t.end; ++i) {
            if (m_in[i] == '<')
                m_out.append("&lt;", 4);
            else if (m_in[i] == '&')
                m_out.append("&amp;", 5);
            else
                m_out.append(m_in[i]);
        }
    }

    qsizetype startTag(qsizetype at, const Tag &t)
    {
        const GumboTag tag = t.tag;
        if (tag != GUMBO_TAG_UNKNOWN)
            m_hasMarkup = true;
        if (t.attributes > MaxAttributes && tag == GUMBO_TAG_UNKNOWN && !m_hasMarkup) {
            emitAsText(t, at);
            return t.end;
        }

        if (currentIsForeign()) {
            const bool breaksOut = has(tag, BreaksOutOfForeign) || (tag == GUMBO_TAG_FONT && t.fontStyled);
            if (!breaksOut) {
                if (!t.selfClosing && !push(tag, true)) {
                    takeOut();
                    return t.end;
                }
                pass(t, at);
                return t.end;
            }
            while (currentIsForeign())
                popBack();
        }

        if (has(tag, Formatting)) {
            if (!t.hides || !push(GUMBO_TAG_SPAN, false, tag)) {
                takeOut();
                return t.end;
            }
            m_out.append("<span", 5);
            copy(t.nameEnd, t.attributes <= MaxAttributes ? t.end - 1 : t.keptEnd);
            m_out.append('>');
            return t.end;
        }

        if (tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_BODY) {
            bool &seen = tag == GUMBO_TAG_HTML ? m_seenHtml : m_seenBody;
            if (seen) {
                takeOut();
                return t.end;
            }
            seen = true;
        }

        if (!open(tag, t.selfClosing)) {
            if (tag == GUMBO_TAG_UNKNOWN && !m_hasMarkup)
                emitAsText(t, at);
            else
                takeOut();
            return t.end;
        }
        pass(t, at);

        if (has(tag, RawText)) {
            const qsizetype close = endOfText(t.end, at + 1, t.nameEnd - at - 1);
            copy(t.end, close);
            return close;
        }
        if (has(tag, RestOfPage)) {
            copy(t.end, m_size);
            return m_size;
        }
        return t.end;
    }

    // Where the end tag of a script, style, title and the like starts, or the
    // end of the page.
    qsizetype endOfText(qsizetype from, qsizetype nameAt, qsizetype nameSize) const
    {
        for (qsizetype at = from;;) {
            const qsizetype close = find("</", at);
            if (close < 0)
                return m_size;
            const qsizetype after = close + 2 + nameSize;
            if (after < m_size && (isTagSpace(m_in[after]) || m_in[after] == '/' || m_in[after] == '>')) {
                bool same = true;
                for (qsizetype i = 0; i < nameSize && same; ++i)
                    same = (m_in[close + 2 + i] | 0x20) == (m_in[nameAt + i] | 0x20);
                if (same)
                    return close;
            }
            at = close + 2;
        }
    }

    // The open elements after an HTML start tag; false when it is ignored
    // or too deep.
    bool open(GumboTag tag, bool selfClosing)
    {
        switch (tag) {
        case GUMBO_TAG_SVG: case GUMBO_TAG_MATH:
            return selfClosing || push(tag, true);
        case GUMBO_TAG_LI:
            closeListItem(GUMBO_TAG_LI, GUMBO_TAG_LI);
            closeParagraph();
            break;
        case GUMBO_TAG_DD: case GUMBO_TAG_DT:
            closeListItem(GUMBO_TAG_DD, GUMBO_TAG_DT);
            closeParagraph();
            break;
        case GUMBO_TAG_OPTION:
            popIfCurrent(GUMBO_TAG_OPTION);
            break;
        case GUMBO_TAG_OPTGROUP:
            popIfCurrent(GUMBO_TAG_OPTION);
            popIfCurrent(GUMBO_TAG_OPTGROUP);
            break;
        case GUMBO_TAG_A:
            popTo(nearest(GUMBO_TAG_A, isBarrier));
            break;
        case GUMBO_TAG_BUTTON:
            popTo(nearest(GUMBO_TAG_BUTTON, isScopeBoundary));
            break;
        case GUMBO_TAG_SELECT: {
            // A select inside a select ends it.
            const size_t open = nearest(GUMBO_TAG_SELECT, isSelectScopeBoundary);
            if (open != None) {
                popTo(open);
                return true;
            }
            break;
        }
        case GUMBO_TAG_TABLE: {
            // A table straight inside a table ends it.
            const size_t open = nearestOf({GUMBO_TAG_TABLE, GUMBO_TAG_TD, GUMBO_TAG_TH});
            if (open != None && m_open[open].tag == GUMBO_TAG_TABLE)
                popTo(open);
            else
                closeParagraph();
            break;
        }
        case GUMBO_TAG_CAPTION: case GUMBO_TAG_COLGROUP: case GUMBO_TAG_TBODY:
        case GUMBO_TAG_THEAD: case GUMBO_TAG_TFOOT: {
            const size_t table = nearestOf({GUMBO_TAG_TABLE});
            if (table == None)
                return true; // ignored outside a table
            popTo(table + 1);
            break;
        }
        case GUMBO_TAG_TR:
            if (!openRow())
                return true;
            break;
        case GUMBO_TAG_TD: case GUMBO_TAG_TH:
            if (!openCell())
                return true;
            break;
        default:
            if (has(tag, ClosesParagraph))
                closeParagraph();
            if (isHeading(tag) && !m_open.empty() && !m_open.back().foreign && isHeading(m_open.back().tag))
                popBack();
            break;
        }
        if (has(tag, Void | RawText | RestOfPage))
            return true;
        return push(tag, false);
    }

    bool openRow()
    {
        const size_t at = nearestOf({GUMBO_TAG_TR, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT,
                                     GUMBO_TAG_TABLE});
        if (at == None)
            return false;
        popTo(m_open[at].tag == GUMBO_TAG_TR ? at : at + 1);
        if (m_open.back().tag == GUMBO_TAG_TABLE)
            push(GUMBO_TAG_TBODY, false);
        return true;
    }

    bool openCell()
    {
        size_t at = nearestOf({GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_TR, GUMBO_TAG_TBODY,
                               GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT, GUMBO_TAG_TABLE});
        if (at == None)
            return false;
        if (m_open[at].tag == GUMBO_TAG_TD || m_open[at].tag == GUMBO_TAG_TH) {
            popTo(at);
            return true;
        }
        popTo(at + 1);
        if (m_open.back().tag == GUMBO_TAG_TABLE)
            push(GUMBO_TAG_TBODY, false);
        if (m_open.back().tag != GUMBO_TAG_TR)
            push(GUMBO_TAG_TR, false);
        return true;
    }

    qsizetype endTag(qsizetype at, const Tag &t)
    {
        const GumboTag tag = t.tag;
        if (tag == GUMBO_TAG_P || tag == GUMBO_TAG_BR)
            m_hasMarkup = true;

        if (has(tag, Formatting)) {
            // Closes the span it was made into, if that is the span the
            // parser would close.
            const size_t span = nearest(GUMBO_TAG_SPAN, isBarrier);
            if (span == None || m_open[span].madeSpanFrom != tag) {
                takeOut();
                return t.end;
            }
            popTo(span);
            m_out.append("</span>", 7);
            return t.end;
        }

        if (t.attributes > MaxAttributes) {
            copy(at, t.nameEnd);
            m_out.append('>');
        } else {
            copy(at, t.end);
        }
        close(tag);
        return t.end;
    }

    void close(GumboTag tag)
    {
        // End tags follow the foreign rules even where start tags are HTML's.
        if (!m_open.empty() && m_open.back().foreign) {
            for (size_t i = m_open.size(); i-- > 0 && m_open[i].foreign;) {
                if (m_open[i].tag == tag) {
                    popTo(i);
                    return;
                }
            }
        }
        switch (tag) {
        case GUMBO_TAG_P:
            closeParagraph();
            return;
        case GUMBO_TAG_LI:
            popTo(nearest(tag, isListItemScopeBoundary));
            return;
        case GUMBO_TAG_DD: case GUMBO_TAG_DT:
            popTo(nearest(tag, isScopeBoundary));
            return;
        case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
            // Any heading's end tag closes the open one, whatever its level.
            if (anyOpen({GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6}))
                popTo(search(isHeading, isScopeBoundary));
            return;
        case GUMBO_TAG_FORM: {
            // The form alone closes; what is open inside it stays open.
            const size_t form = nearest(tag, isScopeBoundary);
            if (form != None) {
                --m_openCount[GUMBO_TAG_FORM];
                m_open.erase(m_open.begin() + qsizetype(form));
            }
            return;
        }
        case GUMBO_TAG_TABLE: case GUMBO_TAG_TBODY: case GUMBO_TAG_THEAD: case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TR: case GUMBO_TAG_TD: case GUMBO_TAG_TH: case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COLGROUP:
            popTo(nearest(tag, isTableScopeBoundary));
            return;
        case GUMBO_TAG_SELECT:
            popTo(nearest(tag, isSelectScopeBoundary));
            return;
        case GUMBO_TAG_HTML: case GUMBO_TAG_BODY: case GUMBO_TAG_BR:
            return;
        default:
            popTo(nearest(tag, has(tag, BlockEnd) ? isScopeBoundary : isBarrier));
            return;
        }
    }

    bool currentIsForeign() const
    {
        return !m_open.empty() && m_open.back().foreign && !has(m_open.back().tag, IntegrationPoint);
    }

    bool push(GumboTag tag, bool foreign, GumboTag madeSpanFrom = GUMBO_TAG_LAST)
    {
        if (m_open.size() >= MaxDepth)
            return false;
        m_open.push_back({tag, foreign, madeSpanFrom});
        ++m_openCount[tag];
        return true;
    }

    void popTo(size_t index)
    {
        if (index == None)
            return;
        while (m_open.size() > index)
            popBack();
    }

    void popBack()
    {
        --m_openCount[m_open.back().tag];
        m_open.pop_back();
    }

    void popIfCurrent(GumboTag tag)
    {
        if (!m_open.empty() && !m_open.back().foreign && m_open.back().tag == tag)
            popBack();
    }

    bool anyOpen(std::initializer_list<GumboTag> tags) const
    {
        for (GumboTag tag : tags)
            if (m_openCount[tag] > 0)
                return true;
        return false;
    }

    // The nearest open HTML element that `matches`, searched down to the
    // first one `stops` at. Foreign elements stop every search: the parser's
    // rules for them differ, and stopping early keeps more open, never fewer.
    template <typename Matches, typename Stops>
    size_t search(Matches matches, Stops stops) const
    {
        for (size_t i = m_open.size(); i-- > 0;) {
            const Open &e = m_open[i];
            if (e.foreign)
                return None;
            if (matches(e.tag))
                return i;
            if (stops(e.tag))
                return None;
        }
        return None;
    }

    size_t nearest(GumboTag tag, bool (*stops)(GumboTag)) const
    {
        if (m_openCount[tag] == 0)
            return None;
        return search([tag](GumboTag open) { return open == tag; }, stops);
    }

    // The nearest of `tags` within the current table, template or page.
    size_t nearestOf(std::initializer_list<GumboTag> tags) const
    {
        if (!anyOpen(tags))
            return None;
        const auto isOneOf = [tags](GumboTag open) {
            return std::find(tags.begin(), tags.end(), open) != tags.end();
        };
        const auto isOuter = [](GumboTag open) {
            return open == GUMBO_TAG_TEMPLATE || open == GUMBO_TAG_HTML;
        };
        return search(isOneOf, isOuter);
    }

    void closeParagraph()
    {
        popTo(nearest(GUMBO_TAG_P, isButtonScopeBoundary));
    }

    // A new item closes the open one of its kind, unless a block other than
    // address, div or p stands between.
    void closeListItem(GumboTag a, GumboTag b)
    {
        if (!anyOpen({a, b}))
            return;
        const auto isItem = [a, b](GumboTag open) { return open == a || open == b; };
        const auto isBlock = [](GumboTag open) {
            return isBarrier(open) && open != GUMBO_TAG_ADDRESS && open != GUMBO_TAG_DIV
                   && open != GUMBO_TAG_P;
        };
        popTo(search(isItem, isBlock));
    }

    const char *m_in;
    qsizetype m_size;
    QByteArray m_out;
    std::vector<Open> m_open;
    // How many of each element are open, so that most searches for one end
    // before they start.
    std::array<unsigned, GUMBO_TAG_LAST + 1> m_openCount{};
    bool m_hasMarkup = false;
    bool m_seenHtml = false;
    bool m_seenBody = false;
};

// ---------------------------------------------------------------------------
// The text, written as the walk meets it. Line breaks, spaces, cell
// separators and list markers wait until text follows them, so none is left
// at the start or end of a line or of the result; blocks only ask for them.
class TextWriter
{
public:
    TextWriter(qsizetype room, bool plain) : m_plain(plain) { m_out.reserve(room); }

    // 1: the line ends; 2: and an empty line follows.
    void requestBreak(int lines)
    {
        dropSpaces();
        if (m_absorbing)
            return;
        m_pendingTabs = 0;
        m_pendingBreak = std::max(m_pendingBreak, m_itemDepth > 0 ? std::min(lines, 1) : lines);
    }

    // br: each one a line break, so two leave an empty line, but never more.
    void lineBreak()
    {
        dropSpaces();
        if (m_absorbing)
            return;
        m_pendingTabs = 0;
        m_pendingBreak = std::min(m_pendingBreak + 1, m_itemDepth > 0 ? 1 : 2);
    }

    void text(const char *data, size_t size)
    {
        if (size == 0)
            return;
        const auto *p = reinterpret_cast<const unsigned char *>(data);
        const auto *end = p + size;
        while (p < end) {
            const unsigned char c = *p;
            if (isTagSpace(char(c))) {
                space(char(c));
                ++p;
            } else if (isNoBreakSpace(p, end)) {
                if (m_preDepth > 0)
                    visible(" ");
                else
                    noBreakSpace();
                p += 2;
            } else {
                const auto *run = p;
                while (p < end && !isTagSpace(char(*p)) && !isNoBreakSpace(p, end))
                    ++p;
                beginContent();
                append(run, p);
            }
        }
    }

    void text(const char *data) { text(data, std::strlen(data)); }

    // A tag of plain text written back: one piece, whatever lines it spans.
    void writtenTag(const char *data, size_t size)
    {
        const bool plain = std::exchange(m_plain, false);
        text(data, size);
        m_plain = plain;
    }

    void openQuote()
    {
        requestBreak(2);
        m_segments.emplace_back(Segment::Quote, 0);
    }

    void closeQuote()
    {
        popSegment();
        requestBreak(2);
    }

    void openList(bool ordered, qint64 start)
    {
        requestBreak(2);
        m_lists.push_back({ordered, start});
    }

    void closeList()
    {
        m_lists.pop_back();
        requestBreak(2);
    }

    void openItem(std::optional<qint64> value)
    {
        requestBreak(1);
        // An item with no text before a nested one is left out.
        if (m_pendingItem != None)
            m_segments[m_pendingItem].markerPending = false;
        Segment item(Segment::Item, 2);
        item.list = m_lists.empty() ? None : m_lists.size() - 1;
        item.value = value;
        if (item.list != None && m_lists[item.list].ordered)
            item.width = int(QByteArray::number(value.value_or(m_lists[item.list].next)).size()) + 2;
        item.markerPending = true;
        m_pendingItem = m_segments.size();
        m_segments.push_back(item);
        ++m_itemDepth;
        m_absorbing = true;
    }

    void closeItem()
    {
        if (m_pendingItem == m_segments.size() - 1)
            m_pendingItem = None;
        popSegment();
        --m_itemDepth;
        m_absorbing = false;
    }

    void openTerm()
    {
        requestBreak(1);
        ++m_itemDepth;
        m_absorbing = true;
    }

    void closeTerm()
    {
        --m_itemDepth;
        m_absorbing = false;
    }

    void openDescription()
    {
        requestBreak(1);
        m_segments.emplace_back(Segment::Indent, 2);
        ++m_itemDepth;
        m_absorbing = true;
    }

    void closeDescription()
    {
        popSegment();
        --m_itemDepth;
        m_absorbing = false;
    }

    // A cell after one with text is set off by a tab; blocks at the cell's
    // edges break no line, the row does.
    qint64 openCell()
    {
        dropSpaces();
        if ((m_lineHasContent && m_pendingBreak == 0) || m_pendingTabs > 0)
            ++m_pendingTabs;
        m_absorbing = true;
        return m_contentCount;
    }

    void closeCell(qint64 contentBefore)
    {
        if (m_contentCount != contentBefore) {
            m_pendingBreak = 0;
            dropSpaces();
        }
        m_absorbing = false;
    }

    void openPre()
    {
        requestBreak(2);
        ++m_preDepth;
    }

    void closePre()
    {
        --m_preDepth;
        // Its last line break ends its last line, as it does on screen.
        m_pendingBreak = std::min(m_pendingBreak, 2);
        requestBreak(2);
    }

    qsizetype position() const { return m_out.size(); }

    void closeLink(qsizetype textFrom, const char *href)
    {
        const QString address = QString::fromUtf8(href).trimmed();
        if (address.isEmpty() || address.startsWith(QLatin1Char('#'))
            || address.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive))
            return;
        const QStringView shown = QStringView(m_out).mid(textFrom).trimmed();
        if (comparable(shown).compare(comparable(address), Qt::CaseInsensitive) == 0)
            return;
        space(' ');
        text("<");
        text(href);
        text(">");
    }

    QString result() { return std::move(m_out); }

private:
    struct Segment
    {
        enum Kind { Quote, Item, Indent };
        Segment(Kind kind, int width) : kind(kind), width(width) {}
        Kind kind;
        int width;
        bool markerPending = false;
        size_t list = None;
        std::optional<qint64> value;
    };

    struct List
    {
        bool ordered;
        qint64 next;
    };

    static constexpr size_t None = size_t(-1);
    // Deeper quotes and lists show no further right: a page nested hundreds
    // deep would otherwise repeat its depth on every line.
    static constexpr int MaxPrefix = 24;

    static bool isNoBreakSpace(const unsigned char *p, const unsigned char *end)
    {
        return p[0] == 0xC2 && p + 1 < end && p[1] == 0xA0;
    }

    static QStringView comparable(QStringView s)
    {
        s = s.trimmed();
        for (const char *scheme : {"mailto:", "tel:", "http://", "https://"}) {
            if (s.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) {
                s = s.mid(qsizetype(std::strlen(scheme)));
                break;
            }
        }
        if (s.endsWith(QLatin1Char('/')))
            s.chop(1);
        return s;
    }

    void dropSpaces()
    {
        m_pendingSpaces = 0;
        m_lastSpaceCollapsible = false;
    }

    void space(char c)
    {
        if (m_preDepth > 0) {
            if (c == '\n') {
                if (!m_absorbing)
                    ++m_pendingBreak;
                dropSpaces();
            } else {
                // A CR can come only from a reference, and a tab or form
                // feed is the writer's; a CR alone must not end a line.
                const char kept[2] = {c == '\r' ? ' ' : c, 0};
                visible(kept);
            }
            return;
        }
        if (m_plain && c == '\n' && ++m_newlinesInRun == 2) {
            requestBreak(2);
            return;
        }
        if (m_lastSpaceCollapsible)
            return;
        const bool lineGoesOn = m_lineHasContent && m_pendingBreak == 0 && m_pendingTabs == 0;
        if (m_pendingSpaces == 0 && !lineGoesOn)
            return;
        ++m_pendingSpaces;
        m_lastSpaceCollapsible = true;
        m_spaceAfterContent = m_spaceAfterContent || lineGoesOn;
    }

    void noBreakSpace()
    {
        ++m_pendingSpaces;
        m_lastSpaceCollapsible = false;
        m_spaceAfterContent = m_spaceAfterContent || (m_lineHasContent && m_pendingBreak == 0);
    }

    void visible(const char *ascii)
    {
        beginContent();
        m_out.append(QLatin1String(ascii));
    }

    // Everything waiting for text, written now that text follows.
    void beginContent()
    {
        if (m_pendingBreak > 0) {
            if (m_wroteAnything) {
                endLine();
                for (int i = 1; i < m_pendingBreak; ++i)
                    emptyLine();
            }
            m_pendingBreak = 0;
        }
        if (!m_lineHasContent) {
            const bool itemLine = writePrefix(m_segments.size(), false);
            m_lineStart = itemLine ? -1 : m_out.size();
            m_pendingTabs = 0;
        }
        for (; m_pendingTabs > 0; --m_pendingTabs)
            m_out.append(QLatin1Char('\t'));
        for (; m_pendingSpaces > 0; --m_pendingSpaces)
            m_out.append(QLatin1Char(' '));
        m_lastSpaceCollapsible = false;
        m_spaceAfterContent = false;
        m_lineHasContent = true;
        m_wroteAnything = true;
        m_absorbing = false;
        m_newlinesInRun = 0;
        m_minSegments = m_segments.size();
        ++m_contentCount;
    }

    void endLine()
    {
        if (m_spaceAfterContent && m_lineStart >= 0 && m_out.size() - m_lineStart == 2
            && m_out.endsWith(QLatin1String("--")))
            m_out.append(QLatin1Char(' '));
        m_out.append(QLatin1String("\r\n"));
        m_lineHasContent = false;
    }

    // With the quotes that surround both the line before and the line after.
    void emptyLine()
    {
        writePrefix(m_minSegments, true);
        m_out.append(QLatin1String("\r\n"));
    }

    // Quotes as ">" runs with one space after, list levels as indentation;
    // an empty line keeps its quotes alone. True where an item's marker was
    // written.
    bool writePrefix(size_t count, bool emptyLine)
    {
        bool wroteMarker = false;
        int length = 0;
        int owedSpaces = 0;
        bool afterQuote = false;
        const auto settle = [&] {
            if (afterQuote)
                m_out.append(QLatin1Char(' '));
            for (; owedSpaces > 0; --owedSpaces)
                m_out.append(QLatin1Char(' '));
            afterQuote = false;
        };
        for (size_t i = 0; i < count; ++i) {
            Segment &s = m_segments[i];
            if (s.kind == Segment::Item && s.markerPending) {
                // Written however deep, or the item would not show.
                if (!emptyLine) {
                    settle();
                    m_out.append(marker(s));
                    s.markerPending = false;
                    m_pendingItem = None;
                    wroteMarker = true;
                }
                continue;
            }
            if (length >= MaxPrefix) {
                // Nothing deeper shows but the marker of the item that waits for it.
                if (m_pendingItem != None && m_pendingItem > i && m_pendingItem < count)
                    i = m_pendingItem - 1;
                else
                    break;
                continue;
            }
            if (s.kind == Segment::Quote) {
                if (owedSpaces > 0)
                    settle();
                m_out.append(QLatin1Char('>'));
                afterQuote = true;
                ++length;
            } else {
                // An item's further lines align with its text; a nested
                // list's items are two spaces further in.
                const bool nested = i + 1 < count && m_segments[i + 1].kind == Segment::Item;
                const int width = nested ? 2 : s.width;
                owedSpaces += width;
                length += width;
            }
        }
        if (!emptyLine)
            settle();
        return wroteMarker;
    }

    QString marker(Segment &item)
    {
        if (item.list == None || !m_lists[item.list].ordered)
            return QStringLiteral("- ");
        List &list = m_lists[item.list];
        const qint64 number = item.value.value_or(list.next);
        list.next = number + 1;
        return QString::number(number) + QLatin1String(". ");
    }

    void popSegment()
    {
        m_segments.pop_back();
        m_minSegments = std::min(m_minSegments, m_segments.size());
        if (m_pendingItem != None && m_pendingItem >= m_segments.size())
            m_pendingItem = None;
    }

    // UTF-8, valid as gumbo and utf8Of write it; anything else is U+FFFD.
    void append(const unsigned char *p, const unsigned char *end)
    {
        while (p < end) {
            const unsigned char *ascii = p;
            while (p < end && *p < 0x80)
                ++p;
            if (p != ascii)
                m_out.append(QLatin1String(reinterpret_cast<const char *>(ascii), p - ascii));
            if (p == end)
                break;
            char32_t c = *p++;
            int more = 0;
            char32_t least = 0;
            if ((c & 0xE0) == 0xC0) {
                c &= 0x1F;
                more = 1;
                least = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                c &= 0x0F;
                more = 2;
                least = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                c &= 0x07;
                more = 3;
                least = 0x10000;
            } else {
                m_out.append(QChar(0xFFFD));
                continue;
            }
            int i = 0;
            for (; i < more && p + i < end && (p[i] & 0xC0) == 0x80; ++i)
                c = (c << 6) | (p[i] & 0x3F);
            if (i < more || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
                m_out.append(QChar(0xFFFD));
                p += i;
                continue;
            }
            p += more;
            if (c >= 0x10000) {
                m_out.append(QChar(QChar::highSurrogate(c)));
                m_out.append(QChar(QChar::lowSurrogate(c)));
            } else {
                m_out.append(QChar(char16_t(c)));
            }
        }
    }

    QString m_out;
    bool m_plain;
    std::vector<Segment> m_segments;
    std::vector<List> m_lists;
    size_t m_pendingItem = None;
    size_t m_minSegments = 0; // segments kept since the last text
    int m_pendingBreak = 0;
    int m_pendingSpaces = 0;
    int m_pendingTabs = 0;
    int m_itemDepth = 0;
    int m_preDepth = 0;
    int m_newlinesInRun = 0;
    qint64 m_contentCount = 0;
    qsizetype m_lineStart = 0; // after the prefix, or -1 on an item's first line
    bool m_lastSpaceCollapsible = false;
    bool m_spaceAfterContent = false;
    bool m_lineHasContent = false;
    bool m_wroteAnything = false;
    bool m_absorbing = false; // at an item's or cell's start, before its text
};

// ---------------------------------------------------------------------------
// What an element means for the text.

// "display" set to "none" in a style attribute.
bool styleHides(const char *style)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; };
    const auto startsWith = [&](const char *s, const char *word) {
        for (; *word; ++s, ++word)
            if (lower(*s) != *word)
                return false;
        return true;
    };
    const auto isNameCharacter = [&](char c) {
        c = lower(c);
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    for (const char *p = style; *p; ++p) {
        if ((p != style && isNameCharacter(p[-1])) || !startsWith(p, "display"))
            continue;
        const char *v = p + 7;
        while (isTagSpace(*v))
            ++v;
        if (*v != ':')
            continue;
        ++v;
        while (isTagSpace(*v))
            ++v;
        if (startsWith(v, "none") && !isNameCharacter(v[4]))
            return true;
    }
    return false;
}

Role roleOf(const GumboElement &e, bool withLinks)
{
    const Role role = TagInfos[e.tag].role;
    if (role == Role::Hidden || e.tag_namespace == GUMBO_NAMESPACE_SVG)
        return Role::Hidden;
    if (e.attributes.length > 0) {
        if (gumbo_get_attribute(&e.attributes, "hidden"))
            return Role::Hidden;
        if (const GumboAttribute *style = gumbo_get_attribute(&e.attributes, "style"))
            if (styleHides(style->value))
                return Role::Hidden;
    }
    if (role == Role::Link && !(withLinks && gumbo_get_attribute(&e.attributes, "href")))
        return Role::Inline;
    return role;
}

// An integer attribute as a browser reads it: leading blanks, a sign and
// digits; nothing where there are none or too many.
std::optional<qint64> integerAttribute(const GumboElement &e, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&e.attributes, name);
    if (!a)
        return std::nullopt;
    const char *p = a->value;
    while (isTagSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return std::nullopt;
    qint64 n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > 2147483647)
            return std::nullopt;
    }
    return negative ? -n : n;
}

struct Frame
{
    const GumboNode *node;
    unsigned next;
    Role role;
    qint64 mark; // where a link's text starts, or a cell's count of text before it
};

class Walk
{
public:
    Walk(TextWriter &writer, bool withLinks, bool plain)
        : m_writer(writer), m_withLinks(withLinks), m_plain(plain)
    {
    }

    // Depth first with a stack of its own: gumbo's tree can be as deep as the
    // guard lets it, and more with the elements the parser adds.
    void run(const GumboNode *root)
    {
        std::vector<Frame> stack;
        enter(root, stack);
        while (!stack.empty()) {
            Frame &top = stack.back();
            const GumboVector &children = top.node->v.element.children;
            if (top.next == children.length) {
                leave(top);
                stack.pop_back();
                continue;
            }
            const auto *child = static_cast<const GumboNode *>(children.data[top.next++]);
            switch (child->type) {
            case GUMBO_NODE_TEXT: case GUMBO_NODE_WHITESPACE: case GUMBO_NODE_CDATA:
                m_writer.text(child->v.text.text);
                break;
            case GUMBO_NODE_ELEMENT:
                enter(child, stack);
                break;
            default: // comments, and templates' content
                break;
            }
        }
    }

private:
    void enter(const GumboNode *node, std::vector<Frame> &stack)
    {
        const GumboElement &e = node->v.element;
        Role role = Role::Inline;
        qint64 mark = 0;
        if (m_plain) {
            // A name in angle brackets, such as an address, the parser took
            // for a tag.
            if (e.tag == GUMBO_TAG_UNKNOWN) {
                role = Role::WrittenTag;
                m_writer.writtenTag(e.original_tag.data, e.original_tag.length);
            }
            stack.push_back({node, 0, role, mark});
            return;
        }
        role = roleOf(e, m_withLinks);
        switch (role) {
        case Role::Hidden:
            return;
        case Role::Break:
            m_writer.lineBreak();
            return;
        case Role::Image:
            if (const GumboAttribute *alt = gumbo_get_attribute(&e.attributes, "alt"))
                m_writer.text(alt->value);
            return;
        case Role::Paragraph: case Role::Table:
            m_writer.requestBreak(2);
            break;
        case Role::Line: case Role::Row:
            m_writer.requestBreak(1);
            break;
        case Role::List:
            m_writer.openList(false, 1);
            break;
        case Role::OrderedList:
            m_writer.openList(true, integerAttribute(e, "start").value_or(1));
            break;
        case Role::Item:
            m_writer.openItem(integerAttribute(e, "value"));
            break;
        case Role::Term:
            m_writer.openTerm();
            break;
        case Role::Description:
            m_writer.openDescription();
            break;
        case Role::Cell:
            mark = m_writer.openCell();
            break;
        case Role::Quote:
            m_writer.openQuote();
            break;
        case Role::Pre:
            m_writer.openPre();
            break;
        case Role::Link:
            mark = m_writer.position();
            break;
        case Role::Inline: case Role::WrittenTag:
            break;
        }
        stack.push_back({node, 0, role, mark});
    }

    void leave(const Frame &frame)
    {
        const GumboElement &e = frame.node->v.element;
        switch (frame.role) {
        case Role::Paragraph: case Role::Table:
            m_writer.requestBreak(2);
            break;
        case Role::Line: case Role::Row:
            m_writer.requestBreak(1);
            break;
        case Role::List: case Role::OrderedList:
            m_writer.closeList();
            break;
        case Role::Item:
            m_writer.closeItem();
            break;
        case Role::Term:
            m_writer.closeTerm();
            break;
        case Role::Description:
            m_writer.closeDescription();
            break;
        case Role::Cell:
            m_writer.closeCell(frame.mark);
            break;
        case Role::Quote:
            m_writer.closeQuote();
            break;
        case Role::Pre:
            m_writer.closePre();
            break;
        case Role::Link:
            m_writer.closeLink(qsizetype(frame.mark), gumbo_get_attribute(&e.attributes, "href")->value);
            break;
        case Role::WrittenTag:
            m_writer.writtenTag(e.original_end_tag.data, e.original_end_tag.length);
            break;
        case Role::Inline: case Role::Hidden: case Role::Break: case Role::Image:
            break;
        }
    }

    TextWriter &m_writer;
    const bool m_withLinks;
    const bool m_plain;
};

} // namespace

QString htmlToText(const QString &html, bool withLinks)
{
    if (html.isEmpty())
        return QString();
    bool hasMarkup = false;
    const QByteArray source = utf8Of(html);
    // gumbo's tree points into the page it parsed, which outlives it.
    const QByteArray page = Guard(source).run(hasMarkup);

    Arena arena;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Arena::allocate;
    options.deallocator = &Arena::release;
    options.userdata = &arena;
    // The parse errors are not read; recorded, a broken page's would fill
    // memory.
    options.max_errors = 0;
    const GumboOutput *output = gumbo_parse_with_options(&options, page.constData(), size_t(page.size()));

    TextWriter writer(html.size(), !hasMarkup);
    Walk(writer, withLinks, !hasMarkup).run(output->root);
    return writer.result();
}
