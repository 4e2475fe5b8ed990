#pragma once

#include "result.h"

#include <QString>

// What Remove takes out of a text. The defaults are the dialog's at opening:
// every ">" of quoted mail.
struct RemoveOptions
{
    bool removeString = true;
    QString string = QStringLiteral(">");
    bool tabs = false;
    bool carriageReturns = false;
    bool lineFeeds = false;
    bool extraSpaces = false;
    bool asciiValue = false;
    QString ascii; // the typed decimal code, checked by asciiCode::parse
};

// The dialog's own check before anything else: with the string option on and
// no string, OK does nothing at all, whatever else is chosen.
inline bool removesNothingAtAll(const RemoveOptions &options)
{
    return options.removeString && options.string.isEmpty();
}

// The message for a code that is not a number from 0 to 254.
QString removeAsciiRefusal();

// Removes, in this order, each chosen kind: the string (and every occurrence
// that forms where the remaining parts meet), tabs, CRs, LFs, extra spaces
// (runs become one space, none next to a CR LF or at either end), and the
// character with the typed code. Line breaks go before the spaces are judged,
// so "a " CR LF " b" with all three gives "a b".
//
// A chosen code that is not a number from 0 to 254 refuses the whole removal
// with removeAsciiRefusal(), whatever else is chosen.
TextResult removeCharacters(QString text, const RemoveOptions &options);
