#pragma once

#include <QString>

// The document the save helper writes: `megabytes` MiB of one line over and
// over, which a new document writes as ASCII bytes with LF breaks.
inline QString savedText(int megabytes)
{
    const QString line = QStringLiteral("a line of the new document, saved whole or not at all\r\n");
    const qsizetype size = qsizetype(megabytes) << 20;
    return line.repeated(size / line.size() + 1).left(size);
}
