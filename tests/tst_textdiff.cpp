// The comparison behind Show Changes: the runs it reports on small cases, and
// on any texts that its runs turn the one text into the other.

#include "diffproperties.h"
#include "shown.h"
#include "textdiff.h"

#include <QRandomGenerator>
#include <QtTest>

class TestTextDiff : public QObject
{
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void randomEditsAreReportedExactly();
    void denseChangesFallBackToRoughRuns();
    void quotedMailJoinedIntoOneLine();
    void summary_data();
    void summary();
    void roughSummary();
};

namespace {

// The two texts in one: removed runs as [-...-], inserted ones as {+...+}.
QString marked(const QString &before, const QString &after, const TextDiff &diff)
{
    QString out;
    qsizetype a = 0;
    for (const TextChange &change : diff.changes) {
        out += before.mid(a, change.oldStart - a);
        if (change.oldLength > 0)
            out += QStringLiteral("[-") + before.mid(change.oldStart, change.oldLength)
                + QStringLiteral("-]");
        if (change.newLength > 0)
            out += QStringLiteral("{+") + after.mid(change.newStart, change.newLength)
                + QStringLiteral("+}");
        a = change.oldStart + change.oldLength;
    }
    return out + before.mid(a);
}

void verifyProperties(const QString &before, const QString &after, const TextDiff &diff)
{
    const QString broken = diffProperties::brokenProperty(before, after, diff);
    QVERIFY2(broken.isEmpty(),
             qPrintable(broken + QStringLiteral("\nbefore ") + shown(before)
                        + QStringLiteral("\nafter  ") + shown(after) + QStringLiteral("\ngot    ")
                        + shown(marked(before, after, diff))));
}

// Words from a small vocabulary, so most of them repeat, with the marks and
// line breaks mail is made of.
QString randomText(QRandomGenerator &random, int words)
{
    static const QStringList vocabulary = {
        QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("fox"),
        QStringLiteral("Fox"), QStringLiteral("colour"), QStringLiteral("color"),
        QStringLiteral("a"), QStringLiteral(">"), QStringLiteral("> "),
        QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"),
        QStringLiteral("caf\u00E9"), QStringLiteral("\U0001F600"), QStringLiteral("\U0001F601"),
        QStringLiteral("e\u0301"), QStringLiteral("  "), QStringLiteral("."),
    };
    QString text;
    for (int i = 0; i < words; ++i) {
        text += vocabulary[random.bounded(vocabulary.size())];
        if (random.bounded(3) > 0)
            text += QLatin1Char(' ');
    }
    return text;
}

} // namespace

void TestTextDiff::runs_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the same text") << "same text" << "same text" << "same text";
    QTest::newRow("from nothing") << "" << "new" << "{+new+}";
    QTest::newRow("to nothing") << "old" << "" << "[-old-]";
    QTest::newRow("a changed word stands whole")
        << "the quick fox" << "the slow fox" << "the [-quick-]{+slow+} fox";
    QTest::newRow("a word for two")
        << "one two three" << "one four five three" << "one [-two-]{+four five+} three";
    QTest::newRow("a letter's case, letter by letter")
        << "hello world" << "Hello world" << "[-h-]{+H+}ello world";
    QTest::newRow("a spelling, letter by letter")
        << "the colour red" << "the color red" << "the colo[-u-]r red";
    QTest::newRow("a word grown at its end")
        << "abc" << "abcd" << "abc{+d+}";
    QTest::newRow("quoted mail joined")
        << "> one two\r\n> three" << "one two three" << "[-> -]one two[-\r\n>-] three";
    QTest::newRow("a line break put in")
        << "one two" << "one\r\ntwo" << "one[- -]{+\r\n+}two";
    QTest::newRow("two blocks removed far apart")
        << "x1 keep this long shared middle x2 end" << "keep this long shared middle end"
        << "[-x1 -]keep this long shared middle[- x2-] end";
    QTest::newRow("repeated words, none unique")
        << "a a a b" << "a a b" << "a a [-a -]b";
    QTest::newRow("a letter outside 16 bits is never split")
        << "x \U0001F600 y" << "x \U0001F601 y" << "x [-\U0001F600-]{+\U0001F601+} y";
}

void TestTextDiff::runs()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    const TextDiff diff = diffTexts(before, after);
    verifyProperties(before, after, diff);
    QCOMPARE(marked(before, after, diff), expected);
    QVERIFY(!diff.rough);
}

// Texts edited at random places, small enough that the comparison never runs
// out of effort: every result is exact and rebuilds the later text.
void TestTextDiff::randomEditsAreReportedExactly()
{
    QRandomGenerator random(20261213);
    for (int round = 0; round < 2000; ++round) {
        const QString before = randomText(random, random.bounded(40));
        QString after = before;
        for (int edits = random.bounded(5); edits > 0; --edits) {
            const qsizetype at = random.bounded(after.size() + 1);
            const qsizetype length = std::min<qsizetype>(random.bounded(6), after.size() - at);
            after.replace(at, length, randomText(random, random.bounded(3)));
        }
        const TextDiff diff = diffTexts(before, after);
        verifyProperties(before, after, diff);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!diff.rough, qPrintable(shown(before) + QStringLiteral(" to ") + shown(after)));
        if (before == after)
            QVERIFY(diff.changes.empty());
    }
}

// Two unrelated texts of the same few words: no word is unique, and settling
// them exactly would take hundreds of thousands of edits. The comparison
// gives up on exactness, says so, and still rebuilds the later text.
void TestTextDiff::denseChangesFallBackToRoughRuns()
{
    QRandomGenerator random(7);
    auto scramble = [&random](int words) {
        QString text;
        for (int i = 0; i < words; ++i)
            text += random.bounded(2) ? QStringLiteral("ab ") : QStringLiteral("ba\r\n");
        return text;
    };
    const QString before = scramble(100'000);
    const QString after = scramble(100'000);
    const TextDiff diff = diffTexts(before, after);
    QVERIFY(diff.rough);
    verifyProperties(before, after, diff);
}

// What E-mail Format does to a long reply: every line loses its quoting and
// its line break. Words repeat all over, yet each line's changes are found
// where they are, without falling back.
void TestTextDiff::quotedMailJoinedIntoOneLine()
{
    QRandomGenerator random(11);
    const QStringList words = {QStringLiteral("reply"), QStringLiteral("to"),
                               QStringLiteral("the"), QStringLiteral("list"),
                               QStringLiteral("about"), QStringLiteral("wrapping")};
    QString before;
    QString after;
    for (int line = 0; line < 5000; ++line) {
        QString text = QStringLiteral("line") + QString::number(line);
        for (int i = 0; i < 8; ++i)
            text += QLatin1Char(' ') + words[random.bounded(words.size())];
        before += QStringLiteral("> ") + text + QStringLiteral("\r\n");
        after += (line > 0 ? QStringLiteral(" ") : QString()) + text;
    }
    const TextDiff diff = diffTexts(before, after);
    verifyProperties(before, after, diff);
    QVERIFY(!diff.rough);
    // One change for the first line's quoting, then one per line break
    // with the next line's quoting, and the last line break.
    QCOMPARE(diff.changes.size(), size_t(5000 + 1));
    qsizetype removed = 0;
    qsizetype inserted = 0;
    for (const TextChange &change : diff.changes) {
        removed += change.oldLength;
        inserted += change.newLength;
    }
    QCOMPARE(removed - inserted, before.size() - after.size());
    QCOMPARE(inserted, qsizetype(0));
}

void TestTextDiff::summary_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing changed")
        << "same" << "same" << "No changes: the document is the same as the undo copy.";
    QTest::newRow("one of each")
        << "a b" << "a c" << "1 character removed, 1 inserted";
    QString quoted;
    QStringList joined;
    for (int line = 0; line < 1000; ++line) {
        quoted += QStringLiteral("> w%1\r\n").arg(line);
        joined << QStringLiteral("w%1").arg(line);
    }
    QTest::newRow("lines joined, thousands grouped")
        << quoted << joined.join(QLatin1Char(' '))
        << "3,001 characters removed, 0 inserted, 1,000 line breaks joined";
    QTest::newRow("a line break added")
        << "one two" << "one\r\ntwo" << "1 character removed, 2 inserted, 1 line break added";
}

void TestTextDiff::summary()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    QCOMPARE(changeSummary(before, after, diffTexts(before, after), QLocale(QLocale::English)),
             expected);
}

// Dense changes are owned up to.
void TestTextDiff::roughSummary()
{
    TextDiff diff = diffTexts(QStringLiteral("a"), QStringLiteral("b"));
    diff.rough = true;
    QVERIFY(changeSummary(QStringLiteral("a"), QStringLiteral("b"), diff)
                .endsWith(QLatin1String("some runs are longer than what changed)")));
}

QTEST_GUILESS_MAIN(TestTextDiff)
#include "tst_textdiff.moc"
