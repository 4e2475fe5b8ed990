#include "emailformat.h"

#include "modfunctions.h"

using namespace modFunctions;

QString emailFormat(QString text)
{
    RemoveAll(text, QStringLiteral(">"));
    ReplaceAll(text, QStringLiteral("\r\n"), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("\t"), QStringLiteral(" "));
    CollapseSpaces(text);
    return text;
}
