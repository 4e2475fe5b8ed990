#pragma once

// What every fuzz target shares: reading the fuzzer's bytes as texts and
// options, and reporting a broken property so that libFuzzer keeps the input.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Characters that the byte values 0x80 to 0xEF stand for: the ones most likely
// to trip a text procedure (case mappings that change length or need two
// 16-bit units, surrogate halves, byte-order marks, separators the editor
// treats specially, the Windows-1252 range). Bytes below 0x80 are themselves,
// so seeds and dictionaries can be written as plain text.
inline constexpr char16_t Special[112] = {
    // Windows-1252 128 to 159, undefined codes included
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    // Latin-1 and friends
    0x00A0, 0x00AD, 0x00C0, 0x00C3, 0x00C9, 0x00DF, 0x00E0, 0x00E9,
    0x00EF, 0x00FF, 0x0130, 0x0131, 0x0149, 0x017F, 0x01C4, 0x01C5,
    0x01C6, 0x01F0, 0x0345, 0x0390, 0x03A3, 0x03C2, 0x03C3, 0x0587,
    0x1E96, 0x1E9E, 0x1F80, 0x1F88, 0x2126, 0x212A, 0x212B, 0xFB00,
    0xFB03, 0xFB13, 0x0400, 0x0450, 0x10A0, 0x2D00, 0xA64A, 0xFF21,
    // separators, marks and non-characters
    0x0085, 0x2028, 0x2029, 0xFEFF, 0xFFFD, 0xFFFE, 0xFFFF, 0x200B,
    0x3000, 0x2E2E, 0xFF0E, 0x3002, 0x00B7, 0x2424, 0x240A, 0x240D,
    // surrogate halves, and two whole pairs (U+1F600, U+10400 with a case)
    0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xD83D, 0xDE00, 0xD801, 0xDC00,
    0xD801, 0xDC28, 0xD835, 0xDC00, 0xD800, 0xD800, 0xDC00, 0xDC00,
    // more letters with case: micro sign, long s with dot, numerals, circled
    0x00B5, 0x1E9B, 0x2160, 0x2170, 0x24B6, 0x24D0, 0x01C7, 0x01C8,
};
static_assert(sizeof(Special) / sizeof(Special[0]) == 0xF0 - 0x80);

constexpr unsigned char FieldEnd = 0xFF;

// The fuzzer's bytes as a flags byte followed by fields that end at 0xFF.
// In a field, a byte below 0x80 is that character, 0x80 to 0xEF a character
// of Special, and 0xF0 to 0xFE takes the next two bytes as any 16-bit unit.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    uint8_t flags()
    {
        return m_at < m_size ? m_data[m_at++] : 0;
    }

    QString text()
    {
        QString out;
        while (m_at < m_size) {
            const uint8_t b = m_data[m_at++];
            if (b == FieldEnd)
                break;
            if (b < 0x80) {
                out += QChar(char16_t(b));
            } else if (b < 0xF0) {
                out += QChar(Special[b - 0x80]);
            } else if (m_at + 2 <= m_size) {
                out += QChar(char16_t((m_data[m_at] << 8) | m_data[m_at + 1]));
                m_at += 2;
            }
        }
        return out;
    }

    QByteArray rest()
    {
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_at), qsizetype(m_size - m_at));
        m_at = m_size;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A text as C source would spell it, so a report can be pasted into a test.
inline QByteArray shown(const QString &text, qsizetype limit = 400)
{
    QByteArray out = "\"";
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r')
            out += "\\r";
        else if (c == u'\n')
            out += "\\n";
        else if (c == u'\t')
            out += "\\t";
        else if (c == u'"' || c == u'\\')
            out += QByteArray("\\") + char(c);
        else if (c >= 0x20 && c < 0x7F)
            out += char(c);
        else
            out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
    }
    if (text.size() > limit)
        out += "...(" + QByteArray::number(text.size()) + " characters)";
    return out + "\"";
}

// Reports the broken property and aborts, which makes libFuzzer save the input.
[[noreturn]] inline void fail(const char *property, const QByteArray &details)
{
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n%s\n", property, details.constData());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, const char *property, const QByteArray &details = {})
{
    if (!holds)
        fail(property, details);
}

// A text made at least `length` characters long by repeating it, so that a
// procedure whose work grows faster than its input runs past the time limit
// of one input (libFuzzer's -timeout) instead of going unnoticed.
inline QString amplified(const QString &text, qsizetype length)
{
    if (text.isEmpty())
        return text;
    return text.repeated((length + text.size() - 1) / text.size());
}

// Inputs whose flags are 0x70 to 0x77 are amplified: often enough to test
// the speed of every procedure, rarely enough to keep the fuzzer fast. Half a
// million characters take a linear procedure well under a second and a
// quadratic one, even one that only moves memory, far longer than the time
// limit.
inline bool amplify(uint8_t flags)
{
    return (flags & 0xF8) == 0x70;
}

constexpr qsizetype AmplifiedLength = 1 << 19;
// Replacements are cut to this on amplified texts, which keeps their results
// within the memory limit of one input.
constexpr qsizetype AmplifiedReplacementLength = 64;

} // namespace fuzz
