// Typed character codes: the numeric test, the range, the rounding and the
// character a code stands for.
//
// Input: flags, typed text, then eight bytes read as a double for the
// rounding.

#include "asciicode.h"
#include "fuzzsupport.h"
#include "textfile.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <cstring>

using fuzz::check;
using fuzz::shown;

namespace {

// Reference grammar for the numeric test: optional spaces or tabs, an optional sign, then digits
// with an optional point and fraction or a point followed by digits, an optional exponent with at
// least one digit, and optional spaces or tabs again; " +1.e5\t" matches, while "." and "1e" do
// not.
bool literalNumeric(const QString &typed)
{
    // The pattern is static, so it is compiled once and reused across inputs.
    static const QRegularExpression numeric(QStringLiteral(
        "\\A[ \\t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?[ \\t]*\\z"));
    return numeric.match(typed).hasMatch();
}

void checkTyped(const QString &typed)
{
    const QByteArray details = "typed " + shown(typed);
    const bool numeric = asciiCode::isNumeric(typed);
    check(numeric == literalNumeric(typed), "isNumeric equals the grammar of a decimal number",
          details);
    const asciiCode::Code code = asciiCode::parse(typed);
    if (!numeric) {
        check(code.verdict == asciiCode::Verdict::NotNumeric, "what is not a number is refused",
              details);
        return;
    }
    // The text already matched the grammar, so strtod reads all of it; "1e400" gives infinity,
    // which the range test below refuses.
    const double value = std::strtod(typed.trimmed().toLatin1().constData(), nullptr);
    // "-0.4" is refused here even though it would round to 0, because the range is tested before
    // rounding; "-0" passes as zero.
    if (!(value >= 0 && value <= asciiCode::HighestCode)) {
        check(code.verdict == asciiCode::Verdict::OutOfRange, "a number outside 0 to 254 is refused",
              details + "\nvalue " + QByteArray::number(value, 'g', 17));
        return;
    }
    // With the default rounding mode, nearbyint rounds halves to even: "2.5" must give 2, "3.5"
    // gives 4 and "254.4" gives 254.
    check(code.verdict == asciiCode::Verdict::Accepted && code.code == int(std::nearbyint(value)),
          "a number from 0 to 254 is its code, rounded half to even",
          details + "\nvalue " + QByteArray::number(value, 'g', 17) + "\ngot "
              + QByteArray::number(code.code));
}

void checkRounding(double value)
{
    // Infinities and NaN have no nearest integer to compare, so they are skipped.
    if (!std::isfinite(value))
        return;
    const double rounded = asciiCode::roundHalfToEven(value);
    check(rounded == std::nearbyint(value), "roundHalfToEven rounds halves to the even neighbour",
          QByteArray::number(value, 'g', 17) + " gave " + QByteArray::number(rounded, 'g', 17));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input input(data, size);
    input.flags();
    checkTyped(input.text());
    const QByteArray rest = input.rest();
    // The double is read only when eight bytes remain; memcpy copies them without needing aligned
    // storage.
    if (rest.size() >= qsizetype(sizeof(double))) {
        double value;
        std::memcpy(&value, rest.constData(), sizeof value);
        checkRounding(value);
    }
    // The table does not depend on the input, so all 256 codes are compared once per process, on
    // the first run.
    static bool tableChecked = false;
    if (!tableChecked) {
        for (int code = 0; code < 256; ++code)
            check(QString(asciiCode::character(code)) == fromWindows1252(QByteArray(1, char(code))),
                  "a code is its Windows-1252 character", QByteArray::number(code));
        tableChecked = true;
    }
    return 0;
}
