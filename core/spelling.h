#pragma once

#include <QString>

#include <memory>

class Hunspell;

// A hunspell spelling dictionary: whether it knows a word. Rejoin Hyphenated
// Words asks it when the text itself does not settle whether a hyphen at a
// line end belongs to the word.
//
// Not safe to use from several threads at once: hunspell keeps working state
// in the dictionary object.
class SpellingDictionary
{
public:
    // Where the system's dictionaries are installed, one .aff and one .dic each.
    static const QString &systemFolder();

    // The dictionary of the user's language, QLocale().name(): the one named
    // exactly so ("de_CH"), else the language's main one as Qt names it
    // ("de_DE"; "en_US", "pt_BR"), else the first by name of the same
    // language ("de_AT"), else en_US, the one installed by default. Loaded
    // on the first call and kept for the rest of the run, so a language
    // changed later is not seen. Not loaded when none of these is installed;
    // it then knows no word.
    static const SpellingDictionary &forUserLanguage();

    // The .aff/.dic pair, without its extension, that forUserLanguage takes
    // for a locale name from `folder`; empty when there is none. Both files
    // must exist.
    static QString chooseFor(const QString &localeName, const QString &folder);

    // A dictionary from its two files. Not loaded when either path is empty
    // or its file missing or unreadable. Hunspell reports no error for files
    // that are present but malformed: such a dictionary counts as loaded and
    // knows few words or none.
    SpellingDictionary(const QString &affixPath, const QString &dictionaryPath);
    ~SpellingDictionary();
    SpellingDictionary(const SpellingDictionary &) = delete;
    SpellingDictionary &operator=(const SpellingDictionary &) = delete;

    bool isLoaded() const { return m_hunspell != nullptr; }

    // Hunspell's check of one word, with the dictionary's own rules on case
    // (a capitalised form of a known word is known), affixes and compounds.
    // A word with a hyphen is known only when the dictionary holds it as it
    // is ("e-mail" where listed), not because each of its parts is a word:
    // hunspell alone would take "para-graph" and "co-operate". The word
    // is handed over in the encoding the dictionary declares: UTF-8, or
    // ISO8859-1, where a word with a character beyond U+00FF is unknown. For
    // any other declared encoding, only words of ASCII characters are asked,
    // since those are the same in every encoding hunspell reads. Empty words
    // and words holding U+0000 are unknown.
    bool knows(const QString &word) const;

private:
    enum class Encoding { Utf8, Latin1, AsciiOnly };

    std::unique_ptr<Hunspell> m_hunspell;
    Encoding m_encoding = Encoding::AsciiOnly;
};
