#include "changecase.h"

#include <QCoreApplication>

namespace {

enum class To { Lower, Upper };

bool isWhitespace(QChar c)
{
    const char16_t u = c.unicode();
    return u == 32 || u == 9 || u == 10 || u == 13;
}

bool isSentenceMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == '.' || u == '?' || u == '!';
}

bool isNeutral(QChar c)
{
    return isWhitespace(c) || isSentenceMark(c);
}

bool isWordSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0 || u == 9 || u == 10 || u == 11 || u == 12 || u == 13 || u == 32;
}

char32_t mapped(char32_t c, To to)
{
    if (c < 128) {
        if (to == To::Upper && c >= 'a' && c <= 'z')
            return c - 32;
        if (to == To::Lower && c >= 'A' && c <= 'Z')
            return c + 32;
        return c;
    }
    return to == To::Upper ? QChar::toUpper(c) : QChar::toLower(c);
}

// Maps the character that starts at index i of d (n characters long), a
// surrogate pair as one character, and returns the index after it. A mapping
// that would need a different number of 16-bit units is not applied, so the
// length never changes.
qsizetype mapAt(QChar *d, qsizetype n, qsizetype i, To to)
{
    if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
        const char32_t m = mapped(QChar::surrogateToUcs4(d[i], d[i + 1]), to);
        if (QChar::requiresSurrogates(m)) {
            d[i] = QChar(QChar::highSurrogate(m));
            d[i + 1] = QChar(QChar::lowSurrogate(m));
        }
        return i + 2;
    }
    const char32_t m = mapped(d[i].unicode(), to);
    if (!QChar::requiresSurrogates(m))
        d[i] = QChar(char16_t(m));
    return i + 1;
}

// Maps the 1-based positions from..to, both included.
void mapRange(QChar *d, qsizetype n, qsizetype from, qsizetype to, To how)
{
    for (qsizetype i = from - 1; i < to && i < n;)
        i = mapAt(d, n, i, how);
}

template <typename T>
Result<T> outOfRange(const char *source, qsizetype position, qsizetype length)
{
    return Result<T>::failed(CaseErrorNumber, QString::fromLatin1(source),
                             QCoreApplication::translate("ChangeCase", "Position out of range: %1/%2")
                                 .arg(position)
                                 .arg(length));
}

TextResult sentenceCase(QString s)
{
    const qsizetype n = s.size();
    QChar *d = s.data();
    // The first sentence starts at the first character that is not
    // whitespace. A text without one has no sentence at all: the search runs
    // past its end, and that failure is the answer.
    qsizetype p = 1;
    for (;;) {
        const Result<bool> blank = booIsWhitespace(s, p);
        if (blank.isFailed())
            return blank.passedOn<QString>();
        if (!blank.value)
            break;
        ++p;
    }
    mapAt(d, n, p - 1, To::Upper);
    qsizetype start = p;
    for (;;) {
        const qsizetype q = lngNextPunctuation(s, start + 1).value;
        if (q == 0) {
            // The tail after the last mark is a sentence like any other.
            mapRange(d, n, start + 1, n, To::Lower);
            break;
        }
        mapRange(d, n, start + 1, q, To::Lower);
        // The next sentence starts at the first character after the mark
        // that is neither whitespace nor a mark, whatever it is.
        p = q + 1;
        while (p <= n) {
            if (!booIsWhitespace(s, p).value && !booIsPunctuation(s, p).value) {
                mapAt(d, n, p - 1, To::Upper);
                break;
            }
            if (p == n)
                break;
            ++p;
        }
        start = p;
    }
    return TextResult::done(s);
}

QString titleCase(QString s)
{
    const qsizetype n = s.size();
    QChar *d = s.data();
    for (qsizetype i = 0; i < n;)
        i = mapAt(d, n, i, i == 0 || isWordSeparator(d[i - 1]) ? To::Upper : To::Lower);
    return s;
}

QString alternatingCase(QString s)
{
    const qsizetype n = s.size();
    QChar *d = s.data();
    bool odd = true;
    for (qsizetype i = 0; i < n;) {
        if (isNeutral(d[i])) {
            ++i;
            continue;
        }
        i = mapAt(d, n, i, odd ? To::Lower : To::Upper);
        odd = !odd;
    }
    return s;
}

QString allOf(QString s, To to)
{
    const qsizetype n = s.size();
    QChar *d = s.data();
    for (qsizetype i = 0; i < n;)
        i = mapAt(d, n, i, to);
    return s;
}

} // namespace

Result<bool> booIsWhitespace(const QString &text, qsizetype position)
{
    if (position < 1)
        return Result<bool>::failed(CaseErrorNumber, QStringLiteral("booIsWhitespace"),
                                    QCoreApplication::translate("ChangeCase", "Position less than 1."));
    if (position > text.size())
        return Result<bool>::failed(CaseErrorNumber, QStringLiteral("booIsWhitespace"),
                                    QCoreApplication::translate("ChangeCase",
                                                                "Position greater than length of text."));
    return Result<bool>::done(isWhitespace(text[position - 1]));
}

Result<bool> booIsPunctuation(const QString &text, qsizetype position)
{
    if (position < 1 || position > text.size())
        return outOfRange<bool>("booIsPunctuation", position, text.size());
    return Result<bool>::done(isSentenceMark(text[position - 1]));
}

Result<qsizetype> lngNextPunctuation(const QString &text, qsizetype start)
{
    if (start < 1)
        return outOfRange<qsizetype>("lngNextPunctuation", start, text.size());
    // One scan for the nearest of the three marks gives the same position as
    // three separate searches, without reading the rest of the text for a
    // mark that occurs only far away.
    const QChar *d = text.constData();
    for (qsizetype i = start - 1; i < text.size(); ++i) {
        if (isSentenceMark(d[i]))
            return Result<qsizetype>::done(i + 1);
    }
    return Result<qsizetype>::done(0);
}

TextResult changeCase(QString text, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Sentence: return sentenceCase(std::move(text));
    case CaseMode::Lower: return TextResult::done(allOf(std::move(text), To::Lower));
    case CaseMode::Upper: return TextResult::done(allOf(std::move(text), To::Upper));
    case CaseMode::Title: return TextResult::done(titleCase(std::move(text)));
    case CaseMode::Alternating: return TextResult::done(alternatingCase(std::move(text)));
    }
    return TextResult::done(text);
}
