// Line Length: the typed maximum, the word check and the wrapping.
//
// Input: flags, text, answer. The answer is read as the prompt would read
// it; when it is accepted it is the maximum, else the maximum is the low four
// bits of the flags minus one (so 0 and -1 come up too).

#include "fuzzsupport.h"
#include "linelength.h"
#include "literal.h"

using fuzz::check;
using fuzz::shown;

namespace {

// Texts up to this length are compared with the literal steps.
constexpr qsizetype LiteralLength = 1000;

const QString NotAValidNumber = QStringLiteral("Sorry, that is not a valid number:\r\n");

// The answer the prompt must give: a full stop anywhere is a decimal; else
// blanks around an optional sign and decimal digits, within the 32-bit range,
// are a number; anything else is refused with a description.
struct ExpectedMaximum
{
    enum { Decimal, Number, Refused } kind;
    int value = 0;
};

ExpectedMaximum literalMaximum(const QString &answer)
{
    if (answer.contains(u'.'))
        return {ExpectedMaximum::Decimal};
    QString number = answer.trimmed();
    const bool negative = number.startsWith(u'-');
    if (negative || number.startsWith(u'+'))
        number.remove(0, 1);
    bool digits = !number.isEmpty();
    for (QChar c : number)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return {ExpectedMaximum::Refused};
    while (number.size() > 1 && number.startsWith(u'0'))
        number.remove(0, 1);
    const QString limit = negative ? QStringLiteral("2147483648") : QStringLiteral("2147483647");
    if (number.size() > limit.size() || (number.size() == limit.size() && number > limit))
        return {ExpectedMaximum::Refused};
    const qint64 value = number.toLongLong();
    return {ExpectedMaximum::Number, int(negative ? -value : value)};
}

void checkMaximum(const QString &answer)
{
    const Result<int> got = readMaximum(answer);
    const ExpectedMaximum expected = literalMaximum(answer);
    const QByteArray details = "answer " + shown(answer) + "\ngot " + QByteArray::number(got.value)
        + " " + shown(got.message);
    switch (expected.kind) {
    case ExpectedMaximum::Decimal:
        check(got.message == NotAValidNumber + QStringLiteral("Number has decimal."),
              "a full stop is refused as a decimal", details);
        break;
    case ExpectedMaximum::Number:
        check(!got.isRefused() && got.value == expected.value,
              "a whole number in range is taken", details);
        break;
    case ExpectedMaximum::Refused:
        check(got.isRefused() && got.message.startsWith(NotAValidNumber)
                  && got.message.endsWith(u'.') && got.message.size() > NotAValidNumber.size() + 1,
              "anything else is refused with a description", details);
        break;
    }
}

int literalOversizedWord(const QString &text, int maximum)
{
    using literal::find;
    qsizetype pos = 1;
    for (;;) {
        const qsizetype sp = find(text, QStringLiteral(" "), pos);
        const qsizetype cr = find(text, literal::CrLf, pos);
        if (sp != 0 || cr != 0) {
            const qsizetype end = sp != 0 && cr != 0 ? std::min(sp, cr) : std::max(sp, cr);
            if (end - pos > maximum)
                return int(pos);
        }
        if (sp != 0 && (cr == 0 || sp < cr))
            pos = sp + 1;
        else if (cr != 0)
            pos = cr + 2;
        else
            break;
    }
    return text.size() - pos + 1 > maximum ? int(pos) : -1;
}

// Tabs removed, then the restart-from-the-line-start wrapping; empty when
// nothing is written. Gives up (`stuck`) where no space is found, which the
// word check rules out, or when the work runs past the budget.
std::optional<QString> literalWrap(QString text, int maximum, bool &stuck)
{
    using literal::find;
    if (!literal::RemoveAll(text, QStringLiteral("\t"))) {
        stuck = true;
        return std::nullopt;
    }
    if (maximum > text.size())
        return std::nullopt;
    qint64 work = 0;
    qsizetype i = 1;
    while (!(i + maximum > text.size())) {
        const qsizetype p = find(text, literal::CrLf, i);
        if (p >= 1 && p - i <= maximum) {
            i = p + 2;
            continue;
        }
        qsizetype space = i + maximum;
        while (space >= i && text[space - 1] != u' ')
            --space;
        if (space < i || (work += 2 * text.size()) > literal::Budget) {
            stuck = true;
            return std::nullopt;
        }
        text = text.left(space - 1) + literal::CrLf + text.mid(space);
        i = space + 2;
    }
    return text;
}

// The wrapped text is the text without its tabs, with some of its spaces
// turned into CR LF, and nothing else changed.
bool onlySpacesBecameBreaks(const QString &text, const QString &wrapped)
{
    qsizetype j = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t')
            continue;
        if (j < wrapped.size() && wrapped[j] == c) {
            ++j;
        } else if (c == u' ' && j + 1 < wrapped.size() && wrapped[j] == u'\r'
                   && wrapped[j + 1] == u'\n') {
            j += 2;
        } else {
            return false;
        }
    }
    return j == wrapped.size();
}

qsizetype longestLine(const QString &text)
{
    qsizetype longest = 0;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(literal::CrLf); at >= 0; at = text.indexOf(literal::CrLf, from)) {
        longest = std::max(longest, at - from);
        from = at + 2;
    }
    return std::max(longest, text.size() - from);
}

void checkWrapping(const QString &text, int maximum, bool compareLiteral)
{
    const QByteArray details = "text " + shown(text) + "\nmaximum " + QByteArray::number(maximum);
    const int word = lngHasOversizedWord(text, maximum);
    if (compareLiteral)
        check(word == literalOversizedWord(text, maximum), "the word check equals its literal steps",
              details + "\ngot " + QByteArray::number(word));

    const TextResult checked = checkLineLength(text, maximum);
    if (maximum < 1) {
        check(checked.message
                  == QStringLiteral("Error: Number must be a valid integer greater than zero!"),
              "a maximum below 1 is refused", details);
    } else if (word > -1) {
        check(checked.message
                  == QStringLiteral("Error: Text contains a word that is too big:\r\n")
                      + text.mid(word - 1, maximum) + QStringLiteral("..."),
              "an oversized word is refused and named", details);
    } else {
        check(!checked.isRefused() && checked.value == text, "a text whose words fit is accepted",
              details);
    }

    const std::optional<QString> wrapped = wrapLines(text, maximum);
    if (maximum < 1)
        return; // the command never wraps then; it only has to end
    if (wrapped)
        check(onlySpacesBecameBreaks(text, *wrapped),
              "wrapping only removes tabs and turns spaces into line breaks",
              details + "\ngot " + shown(*wrapped));
    if (checked.isRefused())
        return;
    if (wrapped)
        check(longestLine(*wrapped) <= maximum, "no wrapped line is longer than the maximum",
              details + "\ngot " + shown(*wrapped));
    if (compareLiteral) {
        bool stuck = false;
        const std::optional<QString> slow = literalWrap(text, maximum, stuck);
        if (!stuck)
            check(wrapped == slow, "wrapping equals its literal steps",
                  details + "\ngot " + (wrapped ? shown(*wrapped) : QByteArray("nothing"))
                      + "\nexpected " + (slow ? shown(*slow) : QByteArray("nothing")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString text = input.text();
    const QString answer = input.text();

    checkMaximum(answer);
    const Result<int> read = readMaximum(answer);
    const int maximum = read.isRefused() ? (flags & 0x0F) - 1 : read.value;

    if (fuzz::amplify(flags)) {
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
        checkWrapping(text, maximum, false);
        return 0;
    }
    checkWrapping(text, maximum, text.size() <= LiteralLength);
    return 0;
}
