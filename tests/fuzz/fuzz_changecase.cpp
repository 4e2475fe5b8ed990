// Change Case: the five modes and the character functions.
//
// Input: flags, text, a position. The low three bits of the flags choose the
// mode (5 to 7: all five); the position, a decimal number, is given to the
// character functions together with the positions around both ends.

#include "changecase.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <optional>
#include <vector>

using fuzz::check;
using fuzz::shown;

namespace {

enum class To { Lower, Upper };

bool isWhitespace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isMark(QChar c)
{
    return c == u'.' || c == u'?' || c == u'!';
}

// Converts the character at the 0-based index i, a surrogate pair as one
// character, by the simple case mapping, unless the mapping needs another
// number of 16-bit units; returns the index after it.
qsizetype convert(QString &s, qsizetype i, To to)
{
    if (i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate()) {
        const char32_t c = QChar::surrogateToUcs4(s[i], s[i + 1]);
        const char32_t m = to == To::Upper ? QChar::toUpper(c) : QChar::toLower(c);
        if (QChar::requiresSurrogates(m)) {
            s[i] = QChar(QChar::highSurrogate(m));
            s[i + 1] = QChar(QChar::lowSurrogate(m));
        }
        return i + 2;
    }
    const char32_t c = s[i].unicode();
    const char32_t m = to == To::Upper ? QChar::toUpper(c) : QChar::toLower(c);
    if (!QChar::requiresSurrogates(m))
        s[i] = QChar(char16_t(m));
    return i + 1;
}

// The position of the nearest of the three marks at or after start (three
// searches, each mark not found counting as length + 1), 0 when none.
qsizetype nextMark(const QString &s, qsizetype start)
{
    qsizetype best = s.size() + 1;
    for (QChar mark : {u'.', u'?', u'!'}) {
        const qsizetype at = start - 1 < s.size() ? s.indexOf(mark, start - 1) : -1;
        if (at >= 0)
            best = std::min(best, at + 1);
    }
    return best == s.size() + 1 ? 0 : best;
}

// Sentence case, from what the mode promises rather than from how it is
// carried out: every character is first given its role, then each one is
// judged to start a sentence or not, and only then is the text converted.
// Empty when the text is all whitespace, which has no sentence to start.
//
// The first character that is not whitespace starts the first sentence, even
// a mark: the search for that sentence's end begins after it, so a mark there
// ends nothing. After that, a mark ends the sentence and the next ordinary
// character (neither whitespace nor a mark) starts the next one, so a run of
// marks ends one sentence only. A sentence start is upper-cased and every
// other character lower-cased, the text after the last mark included.
// Whitespace and marks have no case, so converting them changes nothing.
std::optional<QString> literalSentence(QString s)
{
    enum class Role { Blank, Mark, Ordinary };
    std::vector<Role> roles;
    for (QChar c : s)
        roles.push_back(isWhitespace(c) ? Role::Blank : isMark(c) ? Role::Mark : Role::Ordinary);

    const auto first = std::find_if(roles.begin(), roles.end(), [](Role r) { return r != Role::Blank; });
    if (first == roles.end())
        return std::nullopt;

    // By 16-bit unit: the second half of a surrogate pair follows an ordinary
    // unit, so it never starts a sentence, and convert() takes the pair whole.
    std::vector<bool> starts(roles.size(), false);
    starts[first - roles.begin()] = true;
    bool ended = false;
    for (auto r = first + 1; r != roles.end(); ++r) {
        if (*r == Role::Mark) {
            ended = true;
        } else if (*r == Role::Ordinary) {
            starts[r - roles.begin()] = ended;
            ended = false;
        }
    }

    for (qsizetype i = 0; i < s.size();)
        i = convert(s, i, starts[i] ? To::Upper : To::Lower);
    return s;
}

QString literalAll(QString s, To to)
{
    for (qsizetype i = 0; i < s.size();)
        i = convert(s, i, to);
    return s;
}

QString literalTitle(QString s)
{
    const auto separates = [](QChar c) {
        const char16_t u = c.unicode();
        return u == 0 || u == 9 || u == 10 || u == 11 || u == 12 || u == 13 || u == 32;
    };
    bool wordStart = true;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype next = convert(s, i, wordStart ? To::Upper : To::Lower);
        wordStart = next - i == 1 && separates(s[i]);
        i = next;
    }
    return s;
}

QString literalAlternating(QString s)
{
    qsizetype counted = 0;
    for (qsizetype i = 0; i < s.size();) {
        if (isWhitespace(s[i]) || isMark(s[i])) {
            ++i;
            continue;
        }
        ++counted;
        i = convert(s, i, counted % 2 == 1 ? To::Lower : To::Upper);
    }
    return s;
}

// Texts up to this length are compared with the references above. The longer
// ones are the amplified texts, there to catch a slow conversion: comparing
// half a million characters in five modes would cost the fuzzer most of its
// runs, and the text they repeat is compared at its own length.
constexpr qsizetype LiteralLength = 1000;

void checkMode(const QString &text, CaseMode mode)
{
    const QByteArray details = "text " + shown(text) + "\nmode " + QByteArray::number(int(mode));
    const TextResult got = changeCase(text, mode);
    if (text.size() > LiteralLength) {
        check(got.isFailed() || got.value.size() == text.size(), "a case mode keeps the length", details);
        return;
    }
    std::optional<QString> expected;
    switch (mode) {
    case CaseMode::Sentence: expected = literalSentence(text); break;
    case CaseMode::Lower: expected = literalAll(text, To::Lower); break;
    case CaseMode::Upper: expected = literalAll(text, To::Upper); break;
    case CaseMode::Title: expected = literalTitle(text); break;
    case CaseMode::Alternating: expected = literalAlternating(text); break;
    }
    if (!expected) {
        check(got.isFailed() && got.number == 513 && got.source == u"booIsWhitespace"
                  && got.message == u"Position greater than length of text.",
              "a text of only whitespace fails as booIsWhitespace", details);
        return;
    }
    check(!got.isFailed(), "only a text of only whitespace fails", details);
    check(got.value.size() == text.size(), "a case mode keeps the length",
          details + "\ngot " + shown(got.value));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar was = text[i];
        const QChar is = got.value[i];
        check(is == was || was.isSurrogate() || is == was.toUpper() || is == was.toLower(),
              "every character becomes itself or its upper or lower case", details);
    }
    check(got.value == *expected, "the case mode equals its literal steps",
          details + "\ngot " + shown(got.value) + "\nexpected " + shown(*expected));
}

QString outOfRange(qsizetype position, qsizetype length)
{
    return QStringLiteral("Position out of range: ") + QString::number(position) + u'/'
        + QString::number(length);
}

void checkCharacterFunctions(const QString &text, qsizetype position)
{
    const qsizetype n = text.size();
    const QByteArray details = "text " + shown(text) + "\nposition " + QByteArray::number(position);

    const Result<bool> blank = booIsWhitespace(text, position);
    if (position < 1)
        check(blank.isFailed() && blank.number == 513
                  && blank.message == u"Position less than 1.",
              "booIsWhitespace below 1 fails", details);
    else if (position > n)
        check(blank.isFailed() && blank.message == u"Position greater than length of text.",
              "booIsWhitespace beyond the end fails", details);
    else
        check(!blank.isFailed() && blank.value == isWhitespace(text[position - 1]),
              "booIsWhitespace tells space, tab, LF and CR", details);

    const Result<bool> mark = booIsPunctuation(text, position);
    if (position < 1 || position > n)
        check(mark.isFailed() && mark.number == 513 && mark.source == u"booIsPunctuation"
                  && mark.message == outOfRange(position, n),
              "booIsPunctuation outside the text fails", details);
    else
        check(!mark.isFailed() && mark.value == isMark(text[position - 1]),
              "booIsPunctuation tells the three marks", details);

    const Result<qsizetype> next = lngNextPunctuation(text, position);
    if (position < 1)
        check(next.isFailed() && next.source == u"lngNextPunctuation"
                  && next.message == outOfRange(position, n),
              "lngNextPunctuation below 1 fails", details);
    else
        check(!next.isFailed() && next.value == nextMark(text, position),
              "lngNextPunctuation equals its three searches", details);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString text = input.text();
    const qsizetype position = input.text().toLongLong();

    const int mode = flags & 0x07;
    const bool amplified = fuzz::amplify(flags);
    if (amplified)
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
    for (int m = 0; m < 5; ++m) {
        if (mode < 5 && m != mode)
            continue;
        checkMode(text, CaseMode(m));
    }
    for (qsizetype p : {position, qsizetype(-1), qsizetype(0), qsizetype(1), text.size(),
                        text.size() + 1, text.size() + 2})
        checkCharacterFunctions(text, p);
    return 0;
}
