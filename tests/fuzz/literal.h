#pragma once

// Literal transcriptions of the restart-from-the-start procedures: after every
// change the search begins again at the first character, and every change
// builds a new string. Kept in the fuzz code as the reference the one-pass
// procedures must equal. They are slow on purpose, so every one is bounded:
// it gives up (returns false) rather than run for long, and the property is
// then not compared for that input.

#include <QString>

#include <optional>

namespace literal {

inline const QString CrLf = QStringLiteral("\r\n");

// The work any one call may do before it gives up: characters copied or
// compared, roughly.
constexpr qint64 Budget = qint64(1) << 23;

// 1-based position of the first occurrence at or after `from`, 0 for none.
inline qsizetype find(const QString &text, const QString &target, qsizetype from = 1)
{
    return text.indexOf(target, from - 1) + 1;
}

inline bool RemoveAll(QString &text, const QString &target)
{
    if (target.isEmpty())
        return true;
    QString w = text;
    const qsizetype n = target.size();
    qint64 work = 0;
    for (qsizetype p = find(w, target); p != 0; p = find(w, target)) {
        w = w.left(p - 1) + w.mid(p - 1 + n);
        if ((work += 2 * w.size()) > Budget)
            return false;
    }
    text = w;
    return true;
}

// The replacement that holds the target goes through a placeholder: every
// occurrence becomes the placeholder, then every placeholder the replacement.
// The placeholder here is a character found nowhere in the three strings, so
// the text's own characters are never taken for it.
inline QChar freshPlaceholder(const QString &a, const QString &b, const QString &c)
{
    for (char16_t u = 0xE000;; ++u)
        if (!a.contains(QChar(u)) && !b.contains(QChar(u)) && !c.contains(QChar(u)))
            return QChar(u);
}

inline bool ReplaceAll(QString &text, const QString &target, const QString &replacement)
{
    if (target.isEmpty())
        return true;
    if (replacement.contains(target)) {
        const QString placeholder(freshPlaceholder(text, target, replacement));
        QString w = text;
        if (!ReplaceAll(w, target, placeholder) || !ReplaceAll(w, placeholder, replacement))
            return false;
        text = w;
        return true;
    }
    QString w = text;
    const qsizetype n = target.size();
    qint64 work = 0;
    for (qsizetype p = find(w, target); p != 0; p = find(w, target)) {
        w = w.left(p - 1) + replacement + w.mid(p - 1 + n);
        if ((work += 2 * w.size()) > Budget)
            return false;
    }
    text = w;
    return true;
}

inline bool CollapseSpaces(QString &text)
{
    QString w = text;
    if (!ReplaceAll(w, QStringLiteral("  "), QStringLiteral(" "))
        || !ReplaceAll(w, QStringLiteral(" \r\n"), CrLf)
        || !ReplaceAll(w, QStringLiteral("\r\n "), CrLf))
        return false;
    while (w.startsWith(QLatin1Char(' ')))
        w.remove(0, 1);
    while (w.endsWith(QLatin1Char(' ')))
        w.chop(1);
    text = w;
    return true;
}

inline int lngCountOccurrences(const QString &text, const QString &target)
{
    if (target.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype p = find(text, target); p >= 1; p = find(text, target, p + 1))
        ++count;
    return count;
}

inline QString trimSpaces(QString w)
{
    while (w.startsWith(QLatin1Char(' ')))
        w.remove(0, 1);
    while (w.endsWith(QLatin1Char(' ')))
        w.chop(1);
    return w;
}

// The tag stripper: remove the first "<" through the first ">" after it,
// then look again from the start.
inline std::optional<QString> strRemoveTags(const QString &text)
{
    QString w = text;
    qint64 work = 0;
    for (;;) {
        const qsizetype lt = find(w, QStringLiteral("<"));
        if (lt == 0)
            break;
        const qsizetype gt = find(w, QStringLiteral(">"), lt);
        if (gt == 0)
            break;
        w = w.left(lt - 1) + w.mid(gt);
        if ((work += 2 * w.size()) > Budget)
            return std::nullopt;
    }
    return w;
}

} // namespace literal
