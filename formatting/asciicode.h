#pragma once

#include <QChar>
#include <QString>

// Character codes typed by the user: a decimal number that names a character
// of the 8-bit code page, Windows-1252. Remove, Replace and the command-line
// filter read codes through here, so they agree on what a code means.
namespace asciiCode {

// The highest code a user may type; the messages that refuse a value name
// the range 0 to 254.
constexpr int HighestCode = 254;

// A decimal number: optional blanks, an optional sign, digits with an
// optional fraction (".5" and "5." count), an optional exponent ("1e2",
// "2.5E-1"), optional blanks. Nothing else: no hex, no "inf", no thousands
// separators; the decimal mark is always the point, whatever the locale.
bool isNumeric(const QString &text);

// Halves go to the even neighbour: 9.5 gives 10, 10.5 gives 10.
double roundHalfToEven(double value);

enum class Verdict {
    NotNumeric, // empty or not a decimal number
    OutOfRange, // a number below 0 or above 254 (254.4 and -0.4 are out)
    Accepted,
};

struct Code
{
    Verdict verdict = Verdict::NotNumeric;
    int code = -1; // 0 to 254 when accepted
};

// Checks a typed value and rounds an accepted one to its whole code.
Code parse(const QString &text);

// The character a code from 0 to 255 stands for in Windows-1252. The five
// codes that page leaves undefined (129, 141, 143, 144, 157) stand for the
// control characters of the same number, so every code names one character.
QChar character(int code);

} // namespace asciiCode
