/*
 * Rejoins words that a hyphen broke across CR LF–separated lines. rejoin gathers the text's words
 * once, then walks its lines. Where the line above ends in a letter and a hyphen, and the line
 * below starts its text in lower case at the same count of '>', the first chunk of the lower line
 * moves up. The hyphen is kept or dropped by the forms seen elsewhere in the text, or failing that
 * by knownWord.
 */
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The rule written out line by line, as a reference for the one-pass
// function: the text split at its CR LFs, each line break judged on the
// lines as they came, and the joins made one after the other on the lines
// already written.
namespace literal {

using KnownWord = std::function<bool(const QString &)>;

inline const QString LineBreak = QStringLiteral("\r\n");

inline QString folded(const QString &word)
{
    QString out;
    for (const QChar c : word)
        out += c.toCaseFolded();
    return out;
}

// Collects the case-folded words of the whole text: runs of letters with single hyphens between
// letters, each stored whole and by its parts, so "re-enter" adds "re-enter", "re" and "enter".
inline QSet<QString> wordsOf(const QString &text)
{
    QSet<QString> words;
    qsizetype at = 0;
    while (at < text.size()) {
        if (!text[at].isLetter()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < text.size()
               && (text[end].isLetter()
                   || (text[end] == u'-' && end + 1 < text.size() && text[end + 1].isLetter()))) {
            ++end;
        }
        const QString word = text.mid(at, end - at);
        words.insert(folded(word));
        for (const QString &part : word.split(u'-'))
            words.insert(folded(part));
        at = end;
    }
    return words;
}

inline QString leadOf(const QString &line)
{
    qsizetype n = 0;
    while (n < line.size() && (line[n] == u' ' || line[n] == u'>'))
        ++n;
    return line.left(n);
}

inline QString rejoin(const QString &text, const KnownWord &knownWord)
{
    const QSet<QString> words = wordsOf(text);
    const QStringList lines = text.split(LineBreak);
    // split always yields at least one line, so lines[0] exists even for empty text.
    QStringList out {lines[0]};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &above = lines[i - 1];
        const QString &line = lines[i];
        const QString lead = leadOf(line);
        const QString tail = line.mid(lead.size());
        const qsizetype hyphen = above.size() - 1;
        if (hyphen < 1 || above[hyphen] != u'-' || !above[hyphen - 1].isLetter() || tail.isEmpty()
            || !tail[0].isLower() || leadOf(above).count(u'>') != lead.count(u'>')) {
            out << line;
            continue;
        }
        qsizetype start = hyphen - 1;
        // Walks back to the word's start, over inner hyphens too: in "a co-op-" first becomes
        // "co-op".
        while (start > 0
               && (above[start - 1].isLetter()
                   || (above[start - 1] == u'-' && start >= 2 && above[start - 2].isLetter())))
            --start;
        const QString first = above.mid(start, hyphen - start);
        const qsizetype space = tail.indexOf(u' ');
        const QString moved = space < 0 ? tail : tail.left(space);
        QString rest = space < 0 ? QString() : tail.mid(space);
        while (rest.startsWith(u' '))
            rest.remove(0, 1);
        qsizetype letters = 0;
        while (letters < moved.size() && moved[letters].isLetter())
            ++letters;
        // Only the leading letters are looked up, so "known," is looked up as "known" but moves up
        // with its comma.
        const QString second = moved.left(letters);

        const bool joinedSeen = words.contains(folded(first + second));
        const bool hyphenatedSeen = words.contains(folded(first + u'-' + second));
        const QString lastPart = first.section(u'-', -1);
        // A form seen in the text decides; with both or neither seen, the hyphen goes only when
        // knownWord accepts the joined form and not the hyphenated one. Without knownWord, "well-"
        // over "known words" gives "well-known" and a new line "words".
        bool keep = true;
        if (joinedSeen != hyphenatedSeen)
            keep = hyphenatedSeen;
        else if (knownWord)
            keep = !(knownWord(lastPart + second) && !knownWord(lastPart + u'-' + second));

        // Edits the line already written, which may already hold earlier joins; chop(1) drops its
        // final hyphen.
        QString &written = out.last();
        if (!keep)
            written.chop(1);
        written += moved;
        if (!rest.isEmpty())
            out << lead + rest;
    }
    return out.join(LineBreak);
}

} // namespace literal
