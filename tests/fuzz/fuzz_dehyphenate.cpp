// Rejoin Hyphenated Words: what it may remove, the line-by-line rule, and how
// often it asks the dictionary.
//
// Input: flags, text, dictionary. The dictionary field is the words the fake
// dictionary knows, separated by spaces; with flag 0x01 there is none (no
// dictionary installed).

#include "dehyphenate.h"
#include "fuzzsupport.h"
#include "rejoinrule.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>

using fuzz::check;
using fuzz::shown;

namespace {

// Texts up to this length are compared with the line-by-line rule.
constexpr qsizetype LiteralLength = 1000;

using literal::KnownWord;

bool isRemovable(QChar c)
{
    return c == u'-' || c == u'\r' || c == u'\n' || c == u' ' || c == u'>';
}

// Every character other than a hyphen, CR, LF, space or ">" is kept in
// order, and none of those five is added.
void checkOnlyRemovableCharactersWent(const QString &text, const QString &result,
                                      const QByteArray &details)
{
    qsizetype j = 0;
    for (const QChar c : text) {
        if (isRemovable(c))
            continue;
        while (j < result.size() && isRemovable(result[j]))
            ++j;
        check(j < result.size() && result[j] == c,
              "every character other than - CR LF space > stays, in order", details);
        ++j;
    }
    while (j < result.size() && isRemovable(result[j]))
        ++j;
    check(j == result.size(), "no character other than - CR LF space > is added", details);
    for (const QChar c : {u'-', u'\r', u'\n', u' ', u'>'})
        check(result.count(c) <= text.count(c), "no hyphen, CR, LF, space or > is added", details);
}

// Without a line that ends in a hyphen, nothing can change.
bool mayHoldSplit(const QString &text)
{
    return text.contains(QStringLiteral("-\r\n"));
}

void checkRejoin(const QString &text, const KnownWord &knownWord, bool compareLiteral)
{
    QHash<QString, int> asked;
    const KnownWord counting = knownWord ? KnownWord([&](const QString &word) {
        ++asked[word];
        return knownWord(word);
    })
                                         : KnownWord();
    const QString result = rejoinHyphenatedWords(text, counting);
    const QByteArray details = "text " + shown(text) + "\ngot " + shown(result);

    checkOnlyRemovableCharactersWent(text, result, details);
    if (!mayHoldSplit(text))
        check(result == text, "a text without a split is unchanged", details);
    for (auto word = asked.cbegin(); word != asked.cend(); ++word)
        check(word.value() == 1, "the dictionary is asked once per word",
              details + "\nasked " + QByteArray::number(word.value()) + " times for "
                  + shown(word.key()));
    if (compareLiteral) {
        const QString expected = literal::rejoin(text, knownWord);
        check(result == expected, "the result equals the line-by-line rule",
              details + "\nexpected " + shown(expected));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    const uint8_t flags = input.flags();
    QString text = input.text();
    const QString dictionaryField = input.text();

    KnownWord knownWord;
    if (!(flags & 0x01)) {
        const QStringList listed = dictionaryField.split(u' ', Qt::SkipEmptyParts);
        const QSet<QString> dictionary(listed.cbegin(), listed.cend());
        knownWord = [dictionary](const QString &word) { return dictionary.contains(word); };
    }

    if (fuzz::amplify(flags)) {
        text = fuzz::amplified(text, fuzz::AmplifiedLength);
        checkRejoin(text, knownWord, false);
        return 0;
    }
    checkRejoin(text, knownWord, text.size() <= LiteralLength);
    return 0;
}
