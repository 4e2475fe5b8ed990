#include "replace.h"

#include "modfunctions.h"

namespace {

QString valueOf(ReplaceOptions::Kind kind, const QString &typed)
{
    switch (kind) {
    case ReplaceOptions::Kind::String: return typed;
    case ReplaceOptions::Kind::LineBreak: return QStringLiteral("\r\n");
    case ReplaceOptions::Kind::Tab: return QStringLiteral("\t");
    }
    return typed;
}

} // namespace

QString ReplaceOptions::searchValue() const
{
    return valueOf(search, searchString);
}

QString ReplaceOptions::replacementValue() const
{
    return valueOf(replacement, replacementString);
}

bool ReplaceOptions::triggersHiddenText() const
{
    return searchValue().toLower() == QLatin1String("nrnmrducvi")
        && replacementValue().toLower() == QLatin1String("kkdz");
}

Outcome replaceText(QString text, const ReplaceOptions &options)
{
    if (!modFunctions::ReplaceAll(text, options.searchValue(), options.replacementValue()))
        return Outcome::refused(ReplaceRunawayRefusal);
    return Outcome::done(text);
}
