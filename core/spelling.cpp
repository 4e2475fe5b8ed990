#include "spelling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <hunspell/hunspell.hxx>

#include <string>

namespace {

bool isReadableFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

bool hasBothFiles(const QString &base)
{
    return isReadableFile(base + QStringLiteral(".aff")) && isReadableFile(base + QStringLiteral(".dic"));
}

// Hunspell reports the SET line as written ("UTF-8", "ISO8859-1"); some
// dictionaries spell it in lower case or with other separators.
QString normalisedEncodingName(const std::string &name)
{
    QString out;
    for (const char c : name) {
        if (c != '-' && c != '_' && c != ' ')
            out += QChar::fromLatin1(c).toUpper();
    }
    return out;
}

} // namespace

const QString &SpellingDictionary::systemFolder()
{
    static const QString folder = QStringLiteral("/usr/share/hunspell");
    return folder;
}

QString SpellingDictionary::chooseFor(const QString &localeName, const QString &folder)
{
    const QDir dir(folder);
    const auto inFolder = [&dir](const QString &name) { return dir.filePath(name); };

    // A locale name never holds a path separator, but the name is used to
    // build a path, so one that did must not reach outside the folder.
    if (!localeName.isEmpty() && !localeName.contains(u'/') && hasBothFiles(inFolder(localeName)))
        return inFolder(localeName);

    const QString language = localeName.section(u'_', 0, 0);
    if (!language.isEmpty() && !language.contains(u'/') && language != QLatin1String("C")) {
        const QString main = QLocale(language).name();
        if (main.startsWith(language + u'_') && hasBothFiles(inFolder(main)))
            return inFolder(main);
        const QStringList affixes = dir.entryList({language + QStringLiteral("_*.aff")},
                                                  QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &affix : affixes) {
            const QString base = inFolder(affix.chopped(4));
            if (hasBothFiles(base))
                return base;
        }
    }

    const QString fallback = inFolder(QStringLiteral("en_US"));
    return hasBothFiles(fallback) ? fallback : QString();
}

const SpellingDictionary &SpellingDictionary::forUserLanguage()
{
    static const SpellingDictionary dictionary = [] {
        const QString base = chooseFor(QLocale().name(), systemFolder());
        if (base.isEmpty())
            return SpellingDictionary(QString(), QString());
        return SpellingDictionary(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
    }();
    return dictionary;
}

SpellingDictionary::SpellingDictionary(const QString &affixPath, const QString &dictionaryPath)
{
    if (!isReadableFile(affixPath) || !isReadableFile(dictionaryPath))
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixPath).constData(),
                                            QFile::encodeName(dictionaryPath).constData());
    const QString encoding = normalisedEncodingName(m_hunspell->get_dict_encoding());
    if (encoding == QLatin1String("UTF8"))
        m_encoding = Encoding::Utf8;
    else if (encoding == QLatin1String("ISO88591"))
        m_encoding = Encoding::Latin1;
    else
        m_encoding = Encoding::AsciiOnly;
}

SpellingDictionary::~SpellingDictionary() = default;

bool SpellingDictionary::knows(const QString &word) const
{
    if (!m_hunspell || word.isEmpty() || word.contains(QChar(0)))
        return false;
    QByteArray bytes;
    switch (m_encoding) {
    case Encoding::Utf8:
        // An unpaired surrogate half has no UTF-8 form; Qt would write a
        // replacement character, which hunspell might then know.
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate())
                ++i;
            else if (word[i].isSurrogate())
                return false;
        }
        bytes = word.toUtf8();
        break;
    case Encoding::Latin1:
        for (const QChar c : word) {
            if (c.unicode() > 0xFF)
                return false;
        }
        bytes = word.toLatin1();
        break;
    case Encoding::AsciiOnly:
        for (const QChar c : word) {
            if (c.unicode() > 0x7F)
                return false;
        }
        bytes = word.toLatin1();
        break;
    }
    const std::string asked(bytes.constData(), size_t(bytes.size()));
    if (!m_hunspell->spell(asked))
        return false;
    // Hunspell takes any hyphenated pair of words it knows ("para-graph"),
    // which says nothing of whether the hyphen belongs; a word it holds
    // itself, also with an affix or as a compound, has a stem.
    return !word.contains(u'-') || !m_hunspell->stem(asked).empty();
}
