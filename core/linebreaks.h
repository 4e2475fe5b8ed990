#pragma once

#include <QString>

// The document's line break is CR LF; the platform's (clipboard, Unix text
// files) is LF.

// Whether a line break, CR LF, starts at text[i].
inline bool isLineBreakAt(const QString &text, qsizetype i)
{
    return i >= 0 && i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n';
}

// Each CR LF becomes LF; lone CR and lone LF stay.
QString withPlatformLineBreaks(const QString &documentText);

// Each LF that does not follow a CR becomes CR LF, so text from a browser or a
// terminal arrives as lines the commands recognise.
QString withDocumentLineBreaks(const QString &platformText);
