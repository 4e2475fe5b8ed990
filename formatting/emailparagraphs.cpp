/*
 * Quoted mail is paragraphed by indentParagraphs, told to drop every ">" first.
 */
#include "emailparagraphs.h"

#include "webparagraphs.h"

QString emailParagraphs(const QString &text, const QString &separator)
{
    return indentParagraphs(text, separator, Removed::QuoteMarks);
}
