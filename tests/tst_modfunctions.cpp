/*
 * Tests the modFunctions text procedures RemoveAll, ReplaceAll, CollapseSpaces and
 * lngCountOccurrences in two ways: table rows with hand-traced results, and randomized comparisons
 * against the literal namespace. Each literal procedure searches again from the first character
 * after every change, using a 1-based find. Random cases come from a small alphabet and fixed
 * seeds, so every run draws the same inputs. Some ReplaceAll inputs never settle under the restart
 * procedure: a replacement that holds its target, and text that keeps growing. Those get their own
 * rows, which check the result of one left-to-right scan or the ReplaceCutoff the call fills when
 * it stops.
 */
#include "modfunctions.h"
#include "shown.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace modFunctions;

namespace {

// Line break written back by the literal CollapseSpaces once it drops a space on either side of
// it; a lone CR or LF never matches these patterns.
const QString CRLF = QStringLiteral("\r\n");

// A literal transcription of the restart-from-the-start procedures: after every
// change the search begins again at the first character. Kept here only, as
// the reference the one-pass procedures must equal.
namespace literal {

// Returns a 1-based position, or 0 when the target is absent; from is 1-based too, and indexOf's
// 0-based index or -1 is shifted up by one. Example: find("xab", "ab") gets indexOf 1 and returns
// 2; find("xab", "ab", 3) starts indexOf at 2, gets -1 and returns 0.
int find(const QString &text, const QString &target, int from = 1)
{
    return int(text.indexOf(target, from - 1)) + 1;
}

// Cuts out the match and searches again from the first character, so pieces that meet across a cut
// are removed too: "aabb" without "ab" becomes "ab", then empty. Works on a copy and assigns it at
// the end.
void RemoveAll(QString &text, const QString &target)
{
    QString w = text;
    const int n = int(target.size());
    int p = find(w, target);
    while (p != 0) {
        // p - 1 is the 0-based start of the match; the text resumes at p - 1 + n, just past it.
        w = w.left(p - 1) + w.mid(p - 1 + n);
        p = find(w, target);
    }
    text = w;
}

// Gives up (returns false) when the text grows or the loop runs past a bound.
bool ReplaceAll(QString &text, const QString &target, const QString &replacement)
{
    QString w = text;
    const int n = int(target.size());
    int p = find(w, target);
    for (int steps = 0; p != 0; ++steps) {
        // The limits are 20000 steps or 4000 characters. Returning here skips the final
        // assignment, so the caller's text stays as it was.
        if (steps > 20000 || w.size() > 4000)
            return false;
        // Splices the replacement in place of the match; the next find starts again at position 1,
        // so a match the replacement forms with its neighbours is replaced too.
        w = w.left(p - 1) + replacement + w.mid(p - 1 + n);
        p = find(w, target);
    }
    text = w;
    return true;
}

// The literal ReplaceAll calls here only shorten the text, so on the inputs of at most 16
// characters the tests give it they end long before either bound. That is why their results can be
// ignored.
void CollapseSpaces(QString &text)
{
    QString w = text;
    // Restarting turns a run of five spaces into 4, 3, 2, then 1 space, where a single scan
    // replacing each pair once would leave 3.
    ReplaceAll(w, QStringLiteral("  "), QStringLiteral(" "));
    ReplaceAll(w, QStringLiteral(" \r\n"), CRLF);
    ReplaceAll(w, QStringLiteral("\r\n "), CRLF);
    // Trims spaces only; a leading or trailing tab stays.
    while (w.startsWith(QLatin1Char(' ')))
        w.remove(0, 1);
    while (w.endsWith(QLatin1Char(' ')))
        w.chop(1);
    text = w;
}

// Counts overlapping matches, because each next search starts one character after the last match's
// start. "aaa" with "aa" matches at 1 and at 2, then finds nothing from 3, so the count is 2.
int lngCountOccurrences(const QString &text, const QString &target)
{
    int count = 0;
    int p = find(text, target);
    while (p >= 1) {
        ++count;
        p = find(text, target, p + 1);
    }
    return count;
}

} // namespace literal

// Small alphabets make occurrences, cascades and line breaks frequent.
const QString Alphabet = QStringLiteral("ab \r\n\t>#");

// Draws a length from 0 to maxLength inclusive, so empty strings occur. Each character is then
// picked uniformly from Alphabet.
QString randomString(QRandomGenerator &random, int maxLength)
{
    const int length = random.bounded(maxLength + 1);
    QString s;
    for (int i = 0; i < length; ++i)
        s += Alphabet[random.bounded(int(Alphabet.size()))];
    return s;
}

// Never returns an empty target: a slice has at least one character, and the other path draws
// again until it gets one. Targets are 1 to 3 characters long.
QString randomTarget(QRandomGenerator &random, const QString &text)
{
    // Half the time a piece of the text itself, so that it occurs.
    if (text.size() >= 1 && random.bounded(2) == 0) {
        // Length runs from 1 to min(3, size); a text of size 2 gives 1 or 2.
        const int length = 1 + random.bounded(std::min<int>(3, int(text.size())));
        // The start runs from 0 to size - length, so the slice lies wholly inside the text; size 5
        // and length 3 allow starts 0, 1 or 2.
        return text.mid(random.bounded(int(text.size()) - length + 1), length);
    }
    QString target;
    // randomString may draw length 0.
    while (target.isEmpty())
        target = randomString(random, 3);
    return target;
}

// Cases for each randomized comparison.
constexpr int RandomCases = 40000;

} // namespace

// Each private slot is a test, and a slot ending in _data fills the rows its namesake fetches with
// QFETCH.
class TestModFunctions : public QObject
{
    Q_OBJECT
private slots:
    void removeAll_data();
    void removeAll();
    void replaceAll_data();
    void replaceAll();
    void collapseSpaces_data();
    void collapseSpaces();
    void countOccurrences_data();
    void countOccurrences();

    void replacementHoldingTheTarget_data();
    void replacementHoldingTheTarget();
    void runawayReplacementStopsAndKeepsTheText_data();
    void runawayReplacementStopsAndKeepsTheText();
    void emptyTargetChangesNothing();

    void removeAllEqualsRestartingProcedure();
    void replaceAllEqualsRestartingProcedure();
    void collapseSpacesEqualsRestartingProcedure();
    void countEqualsRestartingProcedure();
};

void TestModFunctions::removeAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    // Removal leaves the surrounding spaces as they are; tidying them is CollapseSpaces' job.
    QTest::newRow("> > a, remove > leaves two spaces") << "> > a" << ">" << "  a";
    QTest::newRow("aabb, remove ab: the rejoined ab goes too") << "aabb" << "ab" << "";
    QTest::newRow("target absent") << "hello" << "xy" << "hello";
    QTest::newRow("Aa, remove a: case-sensitive") << "Aa" << "a" << "A";
    // CR LF is removed as one two-character target.
    QTest::newRow("a<CR><LF>b, remove CR LF") << "a\r\nb" << "\r\n" << "ab";
    QTest::newRow("lone CR and LF are not a line break") << "a\rb\nc" << "\r\n" << "a\rb\nc";
}

void TestModFunctions::removeAll()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    RemoveAll(text, target);
    QCOMPARE(text, expected);
}

void TestModFunctions::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a<CR><LF>b, CR LF by space") << "a\r\nb" << "\r\n" << " " << "a b";
    // Five spaces must end as one, not three, so each pair the replacements form must be replaced
    // too.
    QTest::newRow("a, five spaces, b: two spaces by one") << "a     b" << "  " << " " << "a b";
    // aaa becomes aa, then a.
    QTest::newRow("aaa, aa by a") << "aaa" << "aa" << "a" << "a";
    QTest::newRow("target absent") << "hello" << "z" << "y" << "hello";
    // aabb becomes abab, baab, baba, bbaa: each swap can form a new ab, and the expected value
    // requires those to be swapped as well.
    QTest::newRow("ab by ba sorts: aabb") << "aabb" << "ab" << "ba" << "bbaa";
    // Finite cascades: nine million swaps, which an earlier bound cut short,
    // and a doubling for every "a".
    QTest::newRow("a^3000 b^3000, ab by ba sorts")
        << QString(3000, QLatin1Char('a')) + QString(3000, QLatin1Char('b')) << "ab" << "ba"
        << QString(3000, QLatin1Char('b')) + QString(3000, QLatin1Char('a'));
    // Each a passing the b's doubles them: ab gives bba, and aab gives abba, bbaba, bbbbaa. So 16
    // a's give 2^16 = 65536 b's, followed by the a's.
    QTest::newRow("a^16 b, ab by bba: 65536 b")
        << QString(16, QLatin1Char('a')) + QLatin1Char('b') << "ab" << "bba"
        << QString(65536, QLatin1Char('b')) + QString(16, QLatin1Char('a'));
}

void TestModFunctions::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    // A false return, as the runaway rows show, leaves the text unchanged; here completion is
    // required.
    QVERIFY(ReplaceAll(text, target, replacement));
    QCOMPARE(text, expected);
}

void TestModFunctions::collapseSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Leading spaces, the spaces on both sides of CR LF, and the trailing space all go.
    QTest::newRow("two spaces, a, CR LF with spaces round it, b, space")
        << "  a \r\n b " << "a\r\nb";
    QTest::newRow("tab, space, a, space: a tab end stays") << "\ta " << "\ta";
    // The two spaces after the tab become one, which stays because it is not at the very start.
    QTest::newRow("tab, space, space, a") << "\t  a" << "\t a";
    QTest::newRow("only spaces") << "     " << "";
    QTest::newRow("lone LF keeps its spaces") << "a \n b" << "a \n b";
    // Each line break pulls in the collapsed space on either side of it, leaving the two breaks
    // adjacent.
    QTest::newRow("spaces around two line breaks") << "a  \r\n  \r\n  b" << "a\r\n\r\nb";
}

void TestModFunctions::collapseSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CollapseSpaces(text);
    QCOMPARE(text, expected);
}

void TestModFunctions::countOccurrences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("expected");
    QTest::newRow("< in <a><b>") << "<a><b>" << "<" << 2;
    // Overlapping matches count separately.
    QTest::newRow("aa in aaa overlaps") << "aaa" << "aa" << 2;
    QTest::newRow("absent") << "abc" << "d" << 0;
    QTest::newRow("empty text") << "" << "a" << 0;
}

void TestModFunctions::countOccurrences()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(int, expected);
    QCOMPARE(lngCountOccurrences(text, target), expected);
}

void TestModFunctions::replacementHoldingTheTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a-b, hyphen doubled") << "a-b" << "-" << "--" << "a--b";
    QTest::newRow("xx, x by ax") << "xx" << "x" << "ax" << "axax";
    // Each original R is replaced once, and the R's the replacement brings are not searched again,
    // so RAR gives RRARR and stops.
    QTest::newRow("R by RR ends though R is in the placeholder") << "RAR" << "R" << "RR" << "RRARR";
    QTest::newRow("#ERROR# already in the text is left alone")
        << "#ERROR# a-b" << "-" << "--" << "#ERROR# a--b";
    // The leading aa becomes aab, and the search goes on after the original aa, at the last a,
    // which is no match: aab followed by a.
    QTest::newRow("aaa, aa by aab: one left-to-right scan") << "aaa" << "aa" << "aab" << "aaba";
    // The text is unchanged, and ReplaceAll still reports completion.
    QTest::newRow("replacement equal to the target") << "abab" << "ab" << "ab" << "abab";
}

void TestModFunctions::replacementHoldingTheTarget()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QVERIFY(ReplaceAll(text, target, replacement));
    QCOMPARE(text, expected);
}

// stoppedBy holds a ReplaceCutoff kind as an int column and is compared as an int.
void TestModFunctions::runawayReplacementStopsAndKeepsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("stoppedBy");
    // Each replacement forms a new occurrence at its edge, for ever.
    QTest::newRow("aab, ab by bbaa") << "x aab y" << "ab" << "bbaa" << int(ReplaceCutoff::Length);
    QTest::newRow("aaba, aba by baab") << "aaba" << "aba" << "baab" << int(ReplaceCutoff::Length);
    QTest::newRow("ba by aabb on a longer text")
        << QString(QStringLiteral("baa ")).repeated(1000) << "ba" << "aabb"
        << int(ReplaceCutoff::Length);
    // Finite, but 2^30 characters long: stopped by its length, not its work.
    QTest::newRow("a^30 b, ab by bba doubles per a")
        << QString(30, QLatin1Char('a')) + QLatin1Char('b') << "ab" << "bba"
        << int(ReplaceCutoff::Length);
    // Finite and never longer than the text, but 10^10 swaps.
    QTest::newRow("a^100000 b^100000, ab by ba sorts")
        << QString(100000, QLatin1Char('a')) + QString(100000, QLatin1Char('b')) << "ab" << "ba"
        << int(ReplaceCutoff::Work);
}

// A stopped replacement must leave the text untouched, report which bound stopped it, and show
// that it did some work first.
void TestModFunctions::runawayReplacementStopsAndKeepsTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(QString, replacement);
    QFETCH(int, stoppedBy);
    // Kept to prove that nothing changed after the failed call.
    const QString before = text;
    ReplaceCutoff cutoff;
    QVERIFY(!ReplaceAll(text, target, replacement, &cutoff));
    QCOMPARE(text, before);
    QCOMPARE(int(cutoff.kind), stoppedBy);
    // The stop came after at least one replacement, not before any.
    QVERIFY(cutoff.replacements > 0);
    // The bound leaves room for the text again and a megabyte beyond one scan
    // of replacements, no more.
    const qint64 oneScan = before.size() + before.count(target) * (replacement.size() - target.size());
    // Example for "x aab y": size 7 with one ab growing by 2 gives oneScan 9, so the bound is
    // max(7, 9) + 7 + 1048576 = 1048592.
    QCOMPARE(cutoff.length, std::max<qint64>(before.size(), oneScan) + before.size() + (1 << 20));
}

// With an empty target, all three calls leave "abc" alone, ReplaceAll still reports completion,
// and the count is 0 rather than a match at each position.
void TestModFunctions::emptyTargetChangesNothing()
{
    QString text = QStringLiteral("abc");
    RemoveAll(text, QString());
    QVERIFY(ReplaceAll(text, QString(), QStringLiteral("x")));
    QCOMPARE(text, QStringLiteral("abc"));
    QCOMPARE(lngCountOccurrences(text, QString()), 0);
}

void TestModFunctions::removeAllEqualsRestartingProcedure()
{
    // Fixed seed: every run draws the same cases, so a reported failure can be run again.
    QRandomGenerator random(20261212);
    for (int i = 0; i < RandomCases; ++i) {
        const QString text = randomString(random, 16);
        const QString target = randomTarget(random, text);
        QString fast = text;
        QString slow = text;
        RemoveAll(fast, target);
        literal::RemoveAll(slow, target);
        // The failure message gives the input, the one-pass result and the literal result.
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("RemoveAll(%1, %2): %3, expected %4")
                                 .arg(shown(text), shown(target), shown(fast), shown(slow))));
    }
}

void TestModFunctions::replaceAllEqualsRestartingProcedure()
{
    QRandomGenerator random(4711);
    int compared = 0;
    for (int i = 0; i < RandomCases; ++i) {
        const QString text = randomString(random, 16);
        const QString target = randomTarget(random, text);
        // Replacements are 0 to 3 characters long; an empty one deletes.
        const QString replacement = randomString(random, 3);
        if (replacement.contains(target))
            continue; // the one-scan route, checked on its own above
        QString slow = text;
        if (!literal::ReplaceAll(slow, target, replacement))
            continue; // grows without end: checked on its own above
        QString fast = text;
        const bool done = ReplaceAll(fast, target, replacement);
        // Also fails when the one-pass version gives up on a case the literal one finished within
        // its bounds.
        if (!done || fast != slow)
            QFAIL(qPrintable(QStringLiteral("ReplaceAll(%1, %2, %3): %4, expected %5")
                                 .arg(shown(text), shown(target), shown(replacement),
                                      done ? shown(fast) : QStringLiteral("gave up"),
                                      shown(slow))));
        ++compared;
    }
    // Stops skipped cases from hiding the test: more than 20000 of the 40000 cases must reach the
    // comparison.
    QVERIFY2(compared > RandomCases / 2, "most random cases must be compared");
}

void TestModFunctions::collapseSpacesEqualsRestartingProcedure()
{
    QRandomGenerator random(99);
    // Three of the seven characters are spaces, so runs of spaces and spaces beside CR LF are
    // frequent; the tab checks that only spaces are trimmed.
    const QString spacey = QStringLiteral("a   \r\n\t");
    for (int i = 0; i < RandomCases; ++i) {
        QString text;
        // Lengths run from 0 to 16.
        const int length = random.bounded(17);
        for (int k = 0; k < length; ++k)
            text += spacey[random.bounded(int(spacey.size()))];
        QString fast = text;
        QString slow = text;
        CollapseSpaces(fast);
        literal::CollapseSpaces(slow);
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("CollapseSpaces(%1): %2, expected %3")
                                 .arg(shown(text), shown(fast), shown(slow))));
    }
}

void TestModFunctions::countEqualsRestartingProcedure()
{
    QRandomGenerator random(7);
    for (int i = 0; i < RandomCases; ++i) {
        const QString text = randomString(random, 16);
        const QString target = randomTarget(random, text);
        // Both counts must agree, overlaps included.
        const int fast = lngCountOccurrences(text, target);
        const int slow = literal::lngCountOccurrences(text, target);
        if (fast != slow)
            QFAIL(qPrintable(QStringLiteral("lngCountOccurrences(%1, %2): %3, expected %4")
                                 .arg(shown(text), shown(target)).arg(fast).arg(slow)));
    }
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestModFunctions)
#include "tst_modfunctions.moc"
