/*
 * Data-driven Qt tests for the asciiCode helpers. parse turns typed text into a verdict and a
 * code, roundHalfToEven rounds exact halves to the even neighbour, and character maps a code from
 * 0 to 255 to a QChar. Each _data slot fills a table whose rows the matching slot fetches by
 * column name, so the names and types of the columns must agree within each pair. The last test
 * walks all 256 codes to show that the mapping has no duplicates and is the identity outside 128
 * to 159.
 */
#include "asciicode.h"

#include <QSet>
#include <QtTest>

using asciiCode::Verdict;

class TestAsciiCode : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void roundHalfToEven_data();
    void roundHalfToEven();
    void character_data();
    void character();
    void everyCodeNamesItsOwnCharacter();
};

// Three groups of rows. Accepted text comes with the code it rounds to. Numbers outside 0 to 254
// are OutOfRange. Text that is not a decimal number is NotNumeric. Both rejections expect code -1.
// Blanks and tabs around the number are accepted, but a trailing CR LF is not.
void TestAsciiCode::parse_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("code");

    QTest::newRow("65") << "65" << Verdict::Accepted << 65;
    QTest::newRow(" 65 ") << " 65 " << Verdict::Accepted << 65;
    QTest::newRow("tab 32 tab") << "\t32\t" << Verdict::Accepted << 32;
    QTest::newRow("+9") << "+9" << Verdict::Accepted << 9;
    QTest::newRow("1e2") << "1e2" << Verdict::Accepted << 100;
    QTest::newRow("2.5E-1") << "2.5E-1" << Verdict::Accepted << 0;
    QTest::newRow("1.2e+2") << "1.2e+2" << Verdict::Accepted << 120;
    QTest::newRow("-0") << "-0" << Verdict::Accepted << 0;
    QTest::newRow("0") << "0" << Verdict::Accepted << 0;
    QTest::newRow("0.4") << "0.4" << Verdict::Accepted << 0;
    QTest::newRow(".5") << ".5" << Verdict::Accepted << 0;
    QTest::newRow("5.") << "5." << Verdict::Accepted << 5;
    // Ties go to the even neighbour: 9.5 and 10.5 both expect 10, and 253.5 expects 254.
    QTest::newRow("9.5") << "9.5" << Verdict::Accepted << 10;
    QTest::newRow("10.5") << "10.5" << Verdict::Accepted << 10;
    QTest::newRow("253.5") << "253.5" << Verdict::Accepted << 254;
    QTest::newRow("254") << "254" << Verdict::Accepted << 254;
    QTest::newRow("007") << "007" << Verdict::Accepted << 7;
    QTest::newRow("1e-400, too small to tell from 0") << "1e-400" << Verdict::Accepted << 0;

    // A value above 254 is out of range even where it would round to 254, and -0.4 is refused
    // though it would round to 0. So the range is judged on the value as typed, not as rounded.
    QTest::newRow("254.4") << "254.4" << Verdict::OutOfRange << -1;
    QTest::newRow("254.5") << "254.5" << Verdict::OutOfRange << -1;
    QTest::newRow("255") << "255" << Verdict::OutOfRange << -1;
    QTest::newRow("-0.4") << "-0.4" << Verdict::OutOfRange << -1;
    QTest::newRow("-1") << "-1" << Verdict::OutOfRange << -1;
    QTest::newRow("1e400, beyond a double") << "1e400" << Verdict::OutOfRange << -1;

    QTest::newRow("empty") << "" << Verdict::NotNumeric << -1;
    QTest::newRow("blanks only") << "   " << Verdict::NotNumeric << -1;
    QTest::newRow("abc") << "abc" << Verdict::NotNumeric << -1;
    QTest::newRow("9a") << "9a" << Verdict::NotNumeric << -1;
    QTest::newRow("1 2") << "1 2" << Verdict::NotNumeric << -1;
    QTest::newRow("- 5") << "- 5" << Verdict::NotNumeric << -1;
    QTest::newRow(".") << "." << Verdict::NotNumeric << -1;
    QTest::newRow("+") << "+" << Verdict::NotNumeric << -1;
    QTest::newRow("1e") << "1e" << Verdict::NotNumeric << -1;
    QTest::newRow("e5") << "e5" << Verdict::NotNumeric << -1;
    QTest::newRow("9,5 (comma)") << "9,5" << Verdict::NotNumeric << -1;
    QTest::newRow("0x20") << "0x20" << Verdict::NotNumeric << -1;
    QTest::newRow("inf") << "inf" << Verdict::NotNumeric << -1;
    QTest::newRow("nan") << "nan" << Verdict::NotNumeric << -1;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << Verdict::NotNumeric << -1;
    QTest::newRow("minus sign U+2212") << QStringLiteral("\u22125") << Verdict::NotNumeric << -1;
    QTest::newRow("65 then CR LF") << "65\r\n" << Verdict::NotNumeric << -1;
}

// Besides the verdict and the code, isNumeric must agree with parse. It is true exactly when the
// verdict is not NotNumeric, so an out-of-range number still counts as numeric.
void TestAsciiCode::parse()
{
    QFETCH(QString, typed);
    QFETCH(Verdict, verdict);
    QFETCH(int, code);
    const asciiCode::Code parsed = asciiCode::parse(typed);
    QCOMPARE(parsed.verdict, verdict);
    QCOMPARE(parsed.code, code);
    QCOMPARE(asciiCode::isNumeric(typed), verdict != Verdict::NotNumeric);
}

// 0.5 to 0 and 2.5 to 2 show ties going to even. 2.4999 and 2.5001 show that only exact halves are
// affected. -1.5 to -2 shows that negative ties go to the even neighbour too.
void TestAsciiCode::roundHalfToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5001") << 2.5001 << 3.0;
    QTest::newRow("253.5") << 253.5 << 254.0;
    QTest::newRow("7") << 7.0 << 7.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
}

void TestAsciiCode::roundHalfToEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(asciiCode::roundHalfToEven(value), rounded);
}

// Expected UTF-16 values for sample codes. Below 128 and from 160 up the value equals the code.
// From 128 to 159 it is the character the row name gives, and the codes named undefined map to
// themselves.
void TestAsciiCode::character_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unicode");
    QTest::newRow("0, NUL") << 0 << 0x0000;
    QTest::newRow("9, tab") << 9 << 0x0009;
    QTest::newRow("65, A") << 65 << 0x0041;
    QTest::newRow("127, DEL") << 127 << 0x007F;
    QTest::newRow("128, euro sign") << 128 << 0x20AC;
    QTest::newRow("129, undefined") << 129 << 0x0081;
    QTest::newRow("130, low quote") << 130 << 0x201A;
    QTest::newRow("138, S caron") << 138 << 0x0160;
    QTest::newRow("141, undefined") << 141 << 0x008D;
    QTest::newRow("143, undefined") << 143 << 0x008F;
    QTest::newRow("144, undefined") << 144 << 0x0090;
    QTest::newRow("150, en dash") << 150 << 0x2013;
    QTest::newRow("153, trade mark") << 153 << 0x2122;
    QTest::newRow("157, undefined") << 157 << 0x009D;
    QTest::newRow("159, Y diaeresis") << 159 << 0x0178;
    QTest::newRow("160, no-break space") << 160 << 0x00A0;
    QTest::newRow("233, e acute") << 233 << 0x00E9;
    QTest::newRow("254, thorn") << 254 << 0x00FE;
    QTest::newRow("255, y diaeresis") << 255 << 0x00FF;
}

void TestAsciiCode::character()
{
    QFETCH(int, code);
    QFETCH(int, unicode);
    // unicode() of the returned QChar is widened to int to compare with the int column.
    QCOMPARE(int(asciiCode::character(code).unicode()), unicode);
}

// Every code from 0 to 255 must give a distinct UTF-16 unit. The failure message is the code whose
// character was already seen.
void TestAsciiCode::everyCodeNamesItsOwnCharacter()
{
    QSet<char16_t> seen;
    for (int code = 0; code <= 255; ++code) {
        const char16_t c = asciiCode::character(code).unicode();
        QVERIFY2(!seen.contains(c), qPrintable(QString::number(code)));
        seen.insert(c);
        // 128 to 159 are left out of the identity check because several of them map to characters
        // elsewhere in Unicode.
        if (code < 128 || code >= 160)
            QCOMPARE(int(c), code);
    }
}

// QTEST_APPLESS_MAIN creates no QApplication, which suffices because these tests build no widgets.
QTEST_APPLESS_MAIN(TestAsciiCode)
#include "tst_asciicode.moc"
