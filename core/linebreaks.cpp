/*
 * Converts line breaks between the document's CR LF and the platform's LF.
 */
#include "linebreaks.h"

QString withPlatformLineBreaks(const QString &documentText)
{
    QString out = documentText;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString withDocumentLineBreaks(const QString &platformText)
{
    QString out;
    out.reserve(platformText.size() + platformText.size() / 16);
    QChar previous;
    for (QChar c : platformText) {
        // An LF right after a CR is kept, so existing CR LF pairs are not doubled.
        if (c == QLatin1Char('\n') && previous != QLatin1Char('\r'))
            out += QLatin1Char('\r');
        out += c;
        previous = c;
    }
    return out;
}
