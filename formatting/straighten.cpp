#include "straighten.h"

namespace {

// What a character becomes: nullptr where it stays, "" where it goes.
const char *straightened(char16_t c)
{
    switch (c) {
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: // curly double quotes
    case 0x2033:                                        // double prime
        return "\"";
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: // curly single quotes
    case 0x2032:                                        // prime
        return "'";
    case 0x2013: return "-";   // en dash
    case 0x2014: return "--";  // em dash
    case 0x2026: return "..."; // ellipsis
    case 0x00A0: case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004:
    case 0x2005: case 0x2006: case 0x2007: case 0x2008: case 0x2009: case 0x200A:
    case 0x1680: case 0x202F: case 0x205F: case 0x3000:
        return " ";
    case 0x00AD: // soft hyphen
    case 0x200B: case 0x200C: case 0x200D: // zero-width space, non-joiner, joiner
    case 0x2060: // word joiner
    case 0xFEFF: // byte-order mark
        return "";
    default:
        break;
    }
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    if (control && c != u'\t' && c != u'\r' && c != u'\n')
        return "";
    return nullptr;
}

} // namespace

QString straightenTypography(const QString &text)
{
    QString out;
    // Room for some dashes and ellipses written out, so a typical text is
    // never copied to grow.
    out.reserve(text.size() + text.size() / 16);
    const QChar *from = text.constData();
    const QChar *end = from + text.size();
    // Runs of characters that stay are copied whole.
    const QChar *run = from;
    for (const QChar *at = from; at != end; ++at) {
        const char *replacement = straightened(at->unicode());
        if (!replacement)
            continue;
        out.append(run, at - run);
        out.append(QLatin1String(replacement));
        run = at + 1;
    }
    out.append(run, end - run);
    return out;
}
