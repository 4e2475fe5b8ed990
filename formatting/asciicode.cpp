/*
 * Turns a typed decimal character code into a whole code and its character. isNumeric checks the
 * grammar by hand, and parse converts the text through the C locale, range-checks it against
 * HighestCode and rounds halves to even. character then maps an accepted code to its Windows-1252
 * character.
 */
#include "asciicode.h"

#include "textfile.h"

#include <QLocale>

#include <cmath>

namespace asciiCode {
namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool isNumeric(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    // Digits may sit on either side of the point, but at least one is needed: ".", "+" and "-.e5"
    // are refused.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    // Any leftover character, such as a second point or a letter, makes the whole text
    // non-numeric.
    return i == n;
}

double roundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    // Exactly half goes to the even floor or its successor: 2.5 has floor 2, which is even, giving
    // 2; 3.5 has floor 3, giving 4.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

Code parse(const QString &text)
{
    if (!isNumeric(text))
        return {};
    // The grammar above is a subset of what the C locale reads, so the
    // conversion only fails on magnitude: a huge value is out of range and a
    // vanishingly small one is as good as 0.
    bool ok = false;
    double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // An infinite result is left alone, so the range check below refuses it.
    if (!ok && !std::isinf(value) && std::fabs(value) < 1)
        value = 0;
    if (!(value >= 0 && value <= HighestCode))
        return {Verdict::OutOfRange, -1};
    // The rounded value is whole and lies from 0 to 254, so the cast is exact: 0.5 gives 0 and 1.5
    // gives 2.
    return {Verdict::Accepted, int(roundHalfToEven(value))};
}

QChar character(int code)
{
    // The unsigned char cast keeps only the low 8 bits of the code.
    return windows1252Character(static_cast<unsigned char>(code));
}

} // namespace asciiCode
