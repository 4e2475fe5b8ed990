/*
 * Turns Replace's options into search and replacement values, then runs modFunctions::ReplaceAll
 * only after estimating that the result stays within MaximumReplacedLength. Either guard ends in a
 * refusal whose numbers are written in the system locale; only a done result carries the new text.
 */
#include "replace.h"

#include "modfunctions.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString valueOf(ReplaceOptions::Kind kind, const QString &typed)
{
    switch (kind) {
    case ReplaceOptions::Kind::String: return typed;
    case ReplaceOptions::Kind::LineBreak: return QStringLiteral("\r\n");
    case ReplaceOptions::Kind::Tab: return QStringLiteral("\t");
    }
    // Reached only for a kind outside the enum's values; the typed string is then used.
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
    // Both values are lowercased and compared whole, so the typed case does not matter, and the
    // line break or tab kinds never match these letters.
    return searchValue().toLower() == QLatin1String("nrnmrducvi")
        && replacementValue().toLower() == QLatin1String("kkdz");
}

QString replaceTooLongRefusal(qint64 length)
{
    const QLocale locale = QLocale::system();
    // Numbers are written with the system locale's grouping, so the limit 536870912 reads as
    // 536,870,912 in an English locale.
    return QCoreApplication::translate("Replace",
                                       "The result would be too long: %1 characters, more than "
                                       "the %2 a document can hold. Nothing has been changed.")
        .arg(locale.toString(length), locale.toString(qint64(MaximumReplacedLength)));
}

QString replaceRunawayRefusal(const modFunctions::ReplaceCutoff &cutoff)
{
    const QLocale locale = QLocale::system();
    // The cutoff's kind picks which bound is named in the message.
    const QString stopped = cutoff.kind == modFunctions::ReplaceCutoff::Length
        ? QCoreApplication::translate("Replace", "the text grew past %1 characters")
              .arg(locale.toString(cutoff.length))
        : QCoreApplication::translate("Replace", "it was still forming them after %1 replacements")
              .arg(locale.toString(cutoff.replacements));
    return QCoreApplication::translate("Replace",
                                       "This replacement keeps forming new occurrences of the "
                                       "text it replaces: %1, so it was stopped. Nothing has been "
                                       "changed.")
        .arg(stopped);
}

TextResult replaceText(QString text, const ReplaceOptions &options)
{
    const QString search = options.searchValue();
    const QString replacement = options.replacementValue();
    // Only a longer replacement can grow the text. An empty search is skipped because it would be
    // found at every position and the count would never advance.
    if (!search.isEmpty() && replacement.size() > search.size()) {
        // Each occurrence of one left-to-right scan grows the text by the
        // difference; occurrences that replacements form later are bounded by
        // ReplaceAll itself.
        qint64 occurrences = 0;
        // Each scan resumes past the match, so matches never overlap: "aa" is counted once in
        // "aaa".
        for (qsizetype at = text.indexOf(search); at >= 0;
             at = text.indexOf(search, at + search.size()))
            ++occurrences;
        // For example, a 10-character text with 3 matches of "ab" replaced by "abcd" gives 10 + 3
        // × 2 = 16; the 64-bit product cannot overflow.
        const qint64 length = text.size() + occurrences * (replacement.size() - search.size());
        if (length > MaximumReplacedLength)
            return TextResult::refused(replaceTooLongRefusal(length));
    }
    modFunctions::ReplaceCutoff cutoff;
    // The text is this function's own copy, so a stopped replacement leaves the caller's text as
    // it was.
    if (!modFunctions::ReplaceAll(text, search, replacement, &cutoff))
        return TextResult::refused(replaceRunawayRefusal(cutoff));
    return TextResult::done(text);
}
