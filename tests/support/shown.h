#pragma once

#include <QString>

// A text for a failure message, its line breaks and tabs made visible.
inline QString shown(const QString &s)
{
    QString out = s;
    out.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    out.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    out.replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}
