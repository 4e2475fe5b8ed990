/*
 * Carries out Remove on a copy of the text. The typed code is parsed through asciiCode before
 * anything is removed, then each chosen kind is deleted in a fixed order with the modFunctions
 * helpers, the coded character last.
 */
#include "remove.h"

#include "asciicode.h"
#include "modfunctions.h"

#include <QCoreApplication>

using namespace modFunctions;

QString removeAsciiRefusal()
{
    return QCoreApplication::translate("Remove", "Decimal ASCII values are from 0-254. Try again.");
}

TextResult removeCharacters(QString text, const RemoveOptions &options)
{
    // The code is checked first: a refusal drops every other removal anyway,
    // so there is no point in doing them.
    QChar coded;
    if (options.asciiValue) {
        const asciiCode::Code code = asciiCode::parse(options.ascii);
        if (code.verdict != asciiCode::Verdict::Accepted)
            return TextResult::refused(removeAsciiRefusal());
        // Kept until the other removals are done, so the coded character is the last thing taken
        // out; the parse happens up front only so that a refusal leaves the text untouched.
        coded = asciiCode::character(code.code);
    }
    if (options.removeString)
        RemoveAll(text, options.string);
    if (options.tabs)
        RemoveAll(text, QStringLiteral("\t"));
    if (options.carriageReturns)
        RemoveAll(text, QStringLiteral("\r"));
    if (options.lineFeeds)
        RemoveAll(text, QStringLiteral("\n"));
    if (options.extraSpaces)
        CollapseSpaces(text);
    if (options.asciiValue)
        RemoveAll(text, QString(coded));
    return TextResult::done(text);
}
