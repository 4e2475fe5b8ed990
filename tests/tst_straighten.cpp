// Straighten Typography on text pasted from word processors and web pages.

#include "straighten.h"

#include <QtTest>

// Both tests run on the same rows: one checks the exact result, the other that the result is
// already a fixed point of straightenTypography.
class TestStraighten : public QObject
{
    Q_OBJECT
private slots:
    void straighten_data();
    void straighten();
    void secondRunChangesNothing_data();
    void secondRunChangesNothing();
};

void TestStraighten::straighten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Traced: the em dash becomes two hyphens, the en dash in 9–10 one hyphen, the ellipsis three
    // dots, and the no-break and narrow no-break spaces plain blanks, while the CR LF is kept.
    QTest::newRow("a paragraph from a word processor")
        << QStringLiteral("\u201CIt\u2019s done,\u201D she said \u2014 at 9\u201310 a.m.\u2026\r\n"
                          "\u2018Quote\u2019 with\u00A0no-break and\u202Fnarrow spaces")
        << QStringLiteral("\"It's done,\" she said -- at 9-10 a.m....\r\n"
                          "'Quote' with no-break and narrow spaces");
    QTest::newRow("low and reversed quotes: \u201E \u201F \u201A \u201B")
        << QStringLiteral("\u201Eja\u201F \u201Anein\u201B") << QStringLiteral("\"ja\" 'nein'");
    QTest::newRow("primes of feet and inches")
        << QStringLiteral("5\u2032 11\u2033") << QStringLiteral("5' 11\"");
    // Rows whose input and expected text are the same pin characters that must come through
    // untouched.
    QTest::newRow("guillemets are a language's own quotes and stay")
        << QStringLiteral("\u00ABoui\u00BB \u2039non\u203A") << QStringLiteral("\u00ABoui\u00BB \u2039non\u203A");
    QTest::newRow("every kind of space")
        << QStringLiteral("a\u2000b\u2001c\u2002d\u2003e\u2004f\u2005g\u2006h\u2007i\u2008j\u2009k\u200Al\u205Fm\u3000n\u1680o")
        << QStringLiteral("a b c d e f g h i j k l m n o");
    QTest::newRow("invisible characters copied from a web page")
        << QStringLiteral("co\u00ADoperate zero\u200Bwidth jo\u200Din non\u200Cjoin word\u2060join mark\uFEFF")
        << QStringLiteral("cooperate zerowidth join nonjoin wordjoin mark");
    // Tab and CR LF are kept, while NUL, BEL, ESC, DEL and the C1 controls U+0085 and U+009D are
    // dropped.
    QTest::newRow("control characters go, tab and line breaks stay")
        << QStringLiteral("a\u0000b\u0007c\u001Bd\u007Fe\u0085f\u009Dg\th\r\ni")
        << QStringLiteral("abcdefg\th\r\ni");
    QTest::newRow("a lone CR and a lone LF are line characters and stay")
        << QStringLiteral("a\rb\nc") << QStringLiteral("a\rb\nc");
    QTest::newRow("letters beyond ASCII and a character outside 16 bits stay")
        << QStringLiteral("caf\u00E9 \U0001F600 \u00DF") << QStringLiteral("caf\u00E9 \U0001F600 \u00DF");
    QTest::newRow("empty text") << QString() << QString();
}

void TestStraighten::straighten()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(straightenTypography(text), expected);
}

void TestStraighten::secondRunChangesNothing_data()
{
    // Reuses every row, including the expected column, which secondRunChangesNothing declares but
    // never fetches.
    straighten_data();
}

void TestStraighten::secondRunChangesNothing()
{
    QFETCH(QString, text);
    const QString once = straightenTypography(text);
    // Compared with the first result rather than the expected text, so this row is checked on its
    // own, even where the first test fails.
    QCOMPARE(straightenTypography(once), once);
}

// No QApplication object is created; only the text function is exercised.
QTEST_APPLESS_MAIN(TestStraighten)
#include "tst_straighten.moc"
