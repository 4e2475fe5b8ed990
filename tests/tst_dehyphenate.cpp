/*
 * Checks rejoinHyphenatedWords, which puts back together words split by a hyphen at the end of a
 * CR LF line. Each result is compared both with a hand-written expectation and with
 * literal::rejoin. Seeded random texts must give the same output from both functions and may lose
 * only hyphens, CR, LF, spaces and ">". The word question goes to a KnownWord callable: none at
 * all, the fixed FakeDictionary set, a lambda that records what it is asked, or a
 * SpellingDictionary loaded from .aff and .dic files. SpellingDictionary is also checked on its
 * own: how it loads each encoding, how it answers for missing files, and how it chooses a
 * dictionary for a locale.
 */
#include "dehyphenate.h"
#include "rejoinrule.h"
#include "shown.h"
#include "spelling.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The tests that need these files skip themselves when either is absent.
const QString EnglishAffix = QStringLiteral("/usr/share/hunspell/en_US.aff");
const QString EnglishDictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");

using literal::KnownWord;

// What a spelling dictionary would say about the words of the tables. It
// holds "re-search" as a word of its own, and not "wellknown" or "dataset".
const QSet<QString> FakeDictionary = {
    QStringLiteral("cooperate"),   QStringLiteral("excellent"),      QStringLiteral("research"),
    QStringLiteral("re-search"),   QStringLiteral("information"),    QStringLiteral("contained"),
    QStringLiteral("self-contained"), QStringLiteral("document"),    QStringLiteral("paragraph"),
    QStringLiteral("naïve"),
};

// Lookups are exact and case-sensitive, so "Cooperate" is unknown unless the caller lowers it
// first.
bool fakeKnows(const QString &word)
{
    return FakeDictionary.contains(word);
}


// Every character other than a hyphen, CR, LF, space or ">" is kept, in
// order; of those five, none is ever added.
QString withoutRemovable(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c != u'-' && c != u'\r' && c != u'\n' && c != u' ' && c != u'>')
            out += c;
    }
    return out;
}

bool onlyRemovableCharactersWent(const QString &input, const QString &output, QString &why)
{
    // First check: once the five removable characters are dropped from both texts, what remains
    // must be identical, in the same order.
    if (withoutRemovable(input) != withoutRemovable(output)) {
        why = QStringLiteral("a character other than - CR LF space > changed");
        return false;
    }
    // Second check: none of the five characters may occur more often in the output than in the
    // input.
    for (const QChar c : {u'-', u'\r', u'\n', u' ', u'>'}) {
        if (output.count(c) > input.count(c)) {
            // The code is written as four lowercase hex digits, so a hyphen gives "more of U+002d
            // than before".
            why = QStringLiteral("more of U+%1 than before").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            return false;
        }
    }
    return true;
}

// Words, some of them split or spelt with a hyphen, and everything that can
// stand between two words: spaces, line breaks with quote prefixes and
// indentation, dashes, lone CR and LF.
QString randomText(QRandomGenerator &random)
{
    // Word halves such as "co" and "operate" are mixed with whole words, capitals, a digit and an
    // accented letter, so that both joins and the evidence for them turn up.
    static const QStringList pieces = {
        QStringLiteral("co"),       QStringLiteral("operate"), QStringLiteral("cooperate"),
        QStringLiteral("Co"),       QStringLiteral("re"),      QStringLiteral("search"),
        QStringLiteral("RESEARCH"), QStringLiteral("ex"),      QStringLiteral("cellent"),
        QStringLiteral("well"),     QStringLiteral("known"),   QStringLiteral("self"),
        QStringLiteral("con"),      QStringLiteral("tained"),  QStringLiteral("Smith"),
        QStringLiteral("2"),        QStringLiteral("é"),       QStringLiteral("x"),
    };
    // "-\r\n" is listed twice, so a line-end hyphen is drawn twice as often as any single other
    // separator.
    static const QStringList between = {
        QStringLiteral(" "),       QStringLiteral("-"),     QStringLiteral("-\r\n"),
        QStringLiteral("-\r\n"),   QStringLiteral("-\r\n> "), QStringLiteral("-\r\n  "),
        QStringLiteral("\r\n"),    QStringLiteral("\r\n> "), QStringLiteral("\r\n>> "),
        QStringLiteral(" -\r\n"),  QStringLiteral("--"),    QStringLiteral(", "),
        QStringLiteral("."),       QStringLiteral("   "),   QStringLiteral("\r"),
        QStringLiteral("\n"),      QStringLiteral("-\r\n\r\n"), QStringLiteral("> "),
    };
    QString text;
    // Up to 11 rounds. A draw of 0 gives an empty text.
    const int words = random.bounded(12);
    for (int i = 0; i < words; ++i) {
        // Two draws in three add a word, so separators often run together with nothing between
        // them.
        if (random.bounded(3) != 0)
            text += pieces[random.bounded(int(pieces.size()))];
        text += between[random.bounded(int(between.size()))];
    }
    return text;
}

// A dictionary folder of empty files: names only matter for the choice.
void writeDictionaryFiles(const QDir &folder, const QStringList &names)
{
    for (const QString &name : names) {
        // Opening for writing creates the file empty, and it is closed when the QFile goes out of
        // scope.
        QFile file(folder.filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
    }
}

} // namespace

class TestDehyphenate : public QObject
{
    Q_OBJECT
private slots:
    void rejoin_data();
    void rejoin();
    void knownWordIsAskedOnlyWhereTheTextLeavesItOpen();
    void realDictionaryDecides_data();
    void realDictionaryDecides();
    void dictionaryKnows_data();
    void dictionaryKnows();
    void dictionaryInItsOwnEncoding_data();
    void dictionaryInItsOwnEncoding();
    void missingDictionaryKnowsNothing();
    void dictionaryForTheLanguage_data();
    void dictionaryForTheLanguage();
    void userLanguageWithoutDictionaryFallsBackToEnglish();
    void randomTextsEqualTheLineByLineRule();
};

// Shown by these rows: a break is handled only when the hyphen follows a letter and stands right
// before CR LF, and the next line, after a quote prefix of equal depth and any indentation, starts
// with a lower-case letter. The second half then always moves up onto the first line, even when
// the hyphen stays. The rest of the second line stays on its own line, without the spaces that
// followed the moved word.
void TestDehyphenate::rejoin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dictionary"); // whether the fake dictionary is given
    QTest::addColumn<QString>("expected");

    QTest::newRow("a paragraph copied out of a PDF")
        << QStringLiteral("Most typesetting programs break long words at the end of a line and mark\r\n"
                          "the break with a hyphen. When such a docu-\r\n"
                          "ment is copied out of a PDF, the hyphens come along, and a search for\r\n"
                          "the word finds nothing. Some hyphens are part of the word, as in self-\r\n"
                          "contained or well-\r\n"
                          "known, and must stay; others, like those in infor-\r\n"
                          "mation and para-\r\n"
                          "graph, must go.")
        << true
        << QStringLiteral("Most typesetting programs break long words at the end of a line and mark\r\n"
                          "the break with a hyphen. When such a document\r\n"
                          "is copied out of a PDF, the hyphens come along, and a search for\r\n"
                          "the word finds nothing. Some hyphens are part of the word, as in self-contained\r\n"
                          "or well-known,\r\n"
                          "and must stay; others, like those in information\r\n"
                          "and paragraph,\r\n"
                          "must go.");

    // The text itself decides first, ignoring case. If the joined form is written elsewhere, the
    // hyphen goes; if the hyphenated form is, the hyphen stays. With no such evidence, or evidence
    // both ways, the hyphen goes only when knownWord knows the joined form but not the hyphenated
    // one; without a dictionary it stays.
    QTest::newRow("co- / operate: the dictionary knows cooperate")
        << "co-\r\noperate" << true << "cooperate";
    QTest::newRow("ex- / cellent") << "ex-\r\ncellent" << true << "excellent";
    // FakeDictionary lacks "wellknown", so the hyphen stays.
    QTest::newRow("well- / known: wellknown is no word") << "well-\r\nknown" << true << "well-known";
    // Both "research" and "re-search" are known, so nothing tells them apart and the hyphen stays.
    QTest::newRow("re- / search: both forms are known") << "re-\r\nsearch" << true << "re-search";
    QTest::newRow("no dictionary and no evidence: the hyphen stays")
        << "co-\r\noperate" << false << "co-operate";

    // The "dataset" earlier in the text joins the split word, although FakeDictionary does not
    // hold it.
    QTest::newRow("the text's dataset beats the dictionary")
        << "The dataset is large. Each data-\r\nset holds rows." << true
        << "The dataset is large. Each dataset\r\nholds rows.";
    QTest::newRow("without the evidence, data-set stays")
        << "Each data-\r\nset holds rows." << true << "Each data-set\r\nholds rows.";
    // The hyphenated form in the text keeps the hyphen, even though the dictionary knows
    // "cooperate".
    QTest::newRow("the text's co-operate beats the dictionary")
        << "We co-operate. They co-\r\noperate too." << true << "We co-operate. They co-operate\r\ntoo.";
    QTest::newRow("evidence both ways: the dictionary joins")
        << "cooperate or co-operate: co-\r\noperate" << true
        << "cooperate or co-operate: cooperate";
    QTest::newRow("evidence both ways: the dictionary knows both, so it stays")
        << "research, re-search and re-\r\nsearch" << true << "research, re-search and re-search";
    QTest::newRow("evidence both ways without a dictionary: it stays")
        << "cooperate or co-operate: co-\r\noperate" << false
        << "cooperate or co-operate: co-operate";
    // Evidence is matched regardless of case, here with no dictionary at all.
    QTest::newRow("evidence in capitals, no dictionary")
        << "Our DATASET. A data-\r\nset." << false << "Our DATASET. A dataset.";
    QTest::newRow("hyphenated evidence in capitals")
        << "CO-OPERATE! We co-\r\noperate." << true << "CO-OPERATE! We co-operate.";
    QTest::newRow("evidence with accents in capitals")
        << QStringLiteral("ÉLÉPHANT ! Un élé-\r\nphant.") << false << QStringLiteral("ÉLÉPHANT ! Un éléphant.");
    // "dataset" as one part of "dataset-based" counts as evidence. The next rows show that a
    // second split "data-set" does not count, nor does "datasets", in which the word is only a
    // prefix.
    QTest::newRow("evidence from a part of a hyphenated word")
        << "dataset-based work on a data-\r\nset" << false << "dataset-based work on a dataset";
    QTest::newRow("a split word is no evidence for another")
        << "data-\r\nset and data-\r\nset" << false << "data-set\r\nand data-set";
    QTest::newRow("a longer word holding it is no evidence")
        << "datasets; a data-\r\nset" << false << "datasets; a data-set";

    // The quoted line's prefix is dropped where the word moves up, and what remains of the line
    // keeps its prefix.
    QTest::newRow("quoted mail") << "> co-\r\n> operate" << true << "> cooperate";
    QTest::newRow("quoted mail, the rest of the line stays")
        << "> We must co-\r\n> operate with them\r\n> today." << true
        << "> We must cooperate\r\n> with them\r\n> today.";
    QTest::newRow("twice quoted") << "> > co-\r\n> > operate" << true << "> > cooperate";
    // "> > " and ">>" count as the same depth, and the rest of the line keeps its own written
    // prefix ">>".
    QTest::newRow("twice quoted, written apart and together")
        << "> > co-\r\n>>operate now" << true << "> > cooperate\r\n>>now";
    // A change in quoting between the two lines, in either direction or in depth, blocks the join.
    QTest::newRow("quoted, then not: two authors")
        << "> co-\r\noperate" << true << "> co-\r\noperate";
    QTest::newRow("not quoted, then quoted") << "co-\r\n> operate" << true << "co-\r\n> operate";
    QTest::newRow("once, then twice quoted")
        << "> co-\r\n> > operate" << true << "> co-\r\n> > operate";
    // The next line's indentation stays in front of what remains of that line.
    QTest::newRow("an indented next line keeps its indent")
        << "co-\r\n    operate now" << true << "cooperate\r\n    now";

    QTest::newRow("the rest of the line stays on its own line")
        << "We co-\r\noperate with them.\r\nNext line." << true << "We cooperate\r\nwith them.\r\nNext line.";
    // Punctuation attached to the second half moves up with it.
    QTest::newRow("punctuation moves up with its word")
        << "all the infor-\r\nmation, please" << true << "all the information,\r\nplease";
    QTest::newRow("spaces after the moved word go")
        << "co-\r\noperate    now" << true << "cooperate\r\nnow";
    // When nothing but spaces would remain of a line, that line and its CR LF go as well.
    QTest::newRow("a line left with spaces only goes")
        << "co-\r\noperate   \r\nnext" << true << "cooperate\r\nnext";
    // The second half runs up to the next space, so "-ish" moves up with it.
    QTest::newRow("a compound after the second half")
        << "well-\r\nknown-ish fellow" << true << "well-known-ish\r\nfellow";

    // The hyphen inside "self-con" belongs to the word and stays, while the one before the line
    // break goes.
    QTest::newRow("a first half with a hyphen of its own")
        << "a self-con-\r\ntained unit" << true << "a self-contained\r\nunit";
    // A word broken at two line ends is put together across both, and only the hyphen that belongs
    // to it is kept.
    QTest::newRow("a word split over three lines")
        << "self-\r\ncon-\r\ntained" << true << "self-contained";
    QTest::newRow("non-ASCII letters") << QStringLiteral("so na-\r\nïve") << true << QStringLiteral("so naïve");
    // A lone LF earlier in the line is not a line break, and the join still happens.
    QTest::newRow("after a lone LF in the line")
        << "one\nco-\r\noperate" << true << "one\ncooperate";
    // The second half runs up to the next space even across a lone LF, so "oper\nate" moves up. No
    // form of it is known, so the hyphen stays.
    QTest::newRow("a lone LF in the moved word")
        << "co-\r\noper\nate x" << true << "co-oper\nate\r\nx";

    // In these rows the break is left as it is: a dash after a space, a double hyphen, a digit on
    // either side, a capital, a bracket, a space after the hyphen, a line end other than a bare CR
    // LF, an empty line, or no second half at all.
    QTest::newRow("a dash after a space") << "a pause -\r\nthen more" << true << "a pause -\r\nthen more";
    QTest::newRow("a double hyphen") << "co--\r\noperate" << true << "co--\r\noperate";
    QTest::newRow("a number") << "pages 2-\r\n3" << true << "pages 2-\r\n3";
    QTest::newRow("a digit before the hyphen") << "version 2-\r\nbeta" << true << "version 2-\r\nbeta";
    QTest::newRow("an upper-case second half: a name")
        << "Mrs Smith-\r\nJones" << true << "Mrs Smith-\r\nJones";
    QTest::newRow("a bracket starts the next line")
        << "co-\r\n(operate)" << true << "co-\r\n(operate)";
    QTest::newRow("a space after the hyphen") << "co- \r\noperate" << true << "co- \r\noperate";
    QTest::newRow("a lone LF is no line break") << "co-\noperate" << true << "co-\noperate";
    QTest::newRow("a lone CR is no line break") << "co-\roperate" << true << "co-\roperate";
    QTest::newRow("a CR before the line break") << "co-\r\r\noperate" << true << "co-\r\r\noperate";
    QTest::newRow("an empty line follows") << "co-\r\n\r\noperate" << true << "co-\r\n\r\noperate";
    QTest::newRow("the text ends after the line break") << "co-\r\n" << true << "co-\r\n";
    QTest::newRow("the text ends in the hyphen") << "co-" << true << "co-";
    QTest::newRow("empty") << "" << true << "";
}

void TestDehyphenate::rejoin()
{
    QFETCH(QString, text);
    QFETCH(bool, dictionary);
    QFETCH(QString, expected);
    // A default-constructed KnownWord means no dictionary.
    const KnownWord knownWord = dictionary ? KnownWord(fakeKnows) : KnownWord();
    const QString got = rejoinHyphenatedWords(text, knownWord);
    QVERIFY2(got == expected, qPrintable(QStringLiteral("got %1, expected %2").arg(shown(got), shown(expected))));
    // The same row must also come out of literal::rejoin.
    QCOMPARE(literal::rejoin(text, knownWord), expected);
}

// The recording lambda lowers each word before looking it up, so capitalised halves are known.
// Each written form is asked about at most once even when it occurs twice, and a break already
// settled by evidence in the text asks nothing.
void TestDehyphenate::knownWordIsAskedOnlyWhereTheTextLeavesItOpen()
{
    const QString text = QStringLiteral("Cooperate now. We co-\r\noperate. The Ex-\r\ncellent ex-\r\n"
                                        "cellent plan: re-\r\nsearch and re-\r\nsearch again.");
    QStringList asked;
    const auto knownWord = [&asked](const QString &word) {
        asked << word;
        return FakeDictionary.contains(word.toLower());
    };
    QCOMPARE(rejoinHyphenatedWords(text, knownWord),
             QStringLiteral("Cooperate now. We cooperate.\r\nThe Excellent\r\nexcellent\r\n"
                            "plan: re-search\r\nand re-search\r\nagain."));
    // Words as written, each once; the text settled co-operate.
    asked.sort();
    // "Cooperate" in the text settled co-operate, so neither of its forms appears. Both spellings
    // of Excellent are asked because the two breaks are written differently, and re-search, broken
    // twice, adds only one pair. QStringList::sort is case-sensitive, so capitals sort first.
    QCOMPARE(asked, QStringList({"Ex-cellent", "Excellent", "ex-cellent", "excellent", "re-search",
                                 "research"}));
}

void TestDehyphenate::realDictionaryDecides_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ex- / cellent") << "an ex-\r\ncellent idea" << "an excellent\r\nidea";
    QTest::newRow("capitalised: Ex- / cellent") << "Ex-\r\ncellent!" << "Excellent!";
    QTest::newRow("well- / known") << "a well-\r\nknown fact" << "a well-known\r\nfact";
    QTest::newRow("infor- / mation") << "more infor-\r\nmation." << "more information.";
    QTest::newRow("docu- / ment") << "the docu-\r\nment" << "the document";
    // Unlike in the FakeDictionary rows, "re- / search" joins here.
    QTest::newRow("re- / search: both parts are words, the joined word too")
        << "re-\r\nsearch" << "research";
    QTest::newRow("co- / operate") << "we co-\r\noperate" << "we cooperate";
    QTest::newRow("para- / graph") << "a para-\r\ngraph" << "a paragraph";
    QTest::newRow("self-con- / tained: the dictionary judges con- / tained")
        << "a self-con-\r\ntained unit" << "a self-contained\r\nunit";
    // Neither form is known, so the hyphen stays, yet the two halves still come together on one
    // line.
    QTest::newRow("xq- / zv: neither is a word") << "xq-\r\nzv" << "xq-zv";
}

void TestDehyphenate::realDictionaryDecides()
{
    // QSKIP marks the row as skipped, not failed, when the files are absent.
    if (!QFile::exists(EnglishAffix) || !QFile::exists(EnglishDictionary))
        QSKIP("The en_US dictionary is not installed");
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const SpellingDictionary english(EnglishAffix, EnglishDictionary);
    QVERIFY(english.isLoaded());
    QCOMPARE(rejoinHyphenatedWords(text, [&english](const QString &word) { return english.knows(word); }),
             expected);
}

// A hyphenated word is known only when the dictionary holds it as one entry, even when both parts
// are words. A lone surrogate half or a NUL in front makes an otherwise known word unknown.
void TestDehyphenate::dictionaryKnows_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    QTest::newRow("excellent") << "excellent" << true;
    QTest::newRow("Excellent, capitalised") << "Excellent" << true;
    QTest::newRow("cellent") << "cellent" << false;
    QTest::newRow("well-known: both parts, but not held as one word") << "well-known" << false;
    QTest::newRow("wellknown") << "wellknown" << false;
    QTest::newRow("ex-cellent") << "ex-cellent" << false;
    QTest::newRow("in-formation: both parts are words") << "in-formation" << false;
    QTest::newRow("an unpaired surrogate half") << QString(QChar(0xD800)) + "excellent" << false;
    QTest::newRow("a NUL before a word") << QString(QChar(0)) + "excellent" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDehyphenate::dictionaryKnows()
{
    if (!QFile::exists(EnglishAffix) || !QFile::exists(EnglishDictionary))
        QSKIP("The en_US dictionary is not installed");
    QFETCH(QString, word);
    QFETCH(bool, known);
    const SpellingDictionary english(EnglishAffix, EnglishDictionary);
    QCOMPARE(english.knows(word), known);
}

// Each temporary dictionary is written in the encoding its affix file names, and a word is known
// only if it can be encoded that way and is held. "żółw" and "ę" have no ISO8859-1 form, and with
// KOI8-R only ASCII words are looked up at all.
void TestDehyphenate::dictionaryInItsOwnEncoding_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("known");
    // Each dictionary holds "café", "naïve" and "żółw" where its encoding can,
    // the UTF-8 one "e-mail" as well.
    QTest::newRow("ISO8859-1: café") << QByteArray("ISO8859-1") << QStringLiteral("café") << true;
    QTest::newRow("ISO8859-1: naïve") << QByteArray("ISO8859-1") << QStringLiteral("naïve") << true;
    QTest::newRow("ISO8859-1: cafe") << QByteArray("ISO8859-1") << QStringLiteral("cafe") << false;
    QTest::newRow("ISO8859-1: żółw cannot be held")
        << QByteArray("ISO8859-1") << QStringLiteral("żółw") << false;
    QTest::newRow("ISO8859-1: c plus a letter beyond Latin-1")
        << QByteArray("ISO8859-1") << QStringLiteral("caf\u0119") << false;
    QTest::newRow("UTF-8: café") << QByteArray("UTF-8") << QStringLiteral("café") << true;
    QTest::newRow("UTF-8: żółw") << QByteArray("UTF-8") << QStringLiteral("żółw") << true;
    QTest::newRow("UTF-8: zolw") << QByteArray("UTF-8") << QStringLiteral("zolw") << false;
    QTest::newRow("UTF-8: e-mail, held as one word")
        << QByteArray("UTF-8") << QStringLiteral("e-mail") << true;
    QTest::newRow("UTF-8: café-naïve, two words but not one")
        << QByteArray("UTF-8") << QStringLiteral("café-naïve") << false;
    QTest::newRow("KOI8-R: only ASCII words are asked")
        << QByteArray("KOI8-R") << QStringLiteral("plain") << true;
    QTest::newRow("KOI8-R: café is not asked") << QByteArray("KOI8-R") << QStringLiteral("café") << false;
}

void TestDehyphenate::dictionaryInItsOwnEncoding()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, word);
    QFETCH(bool, known);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString affix = folder.filePath(QStringLiteral("xx_XX.aff"));
    const QString dictionary = folder.filePath(QStringLiteral("xx_XX.dic"));
    QFile affixFile(affix);
    QVERIFY(affixFile.open(QIODevice::WriteOnly));
    // The affix file holds only the SET line naming the encoding.
    affixFile.write("SET " + encoding + "\n");
    affixFile.close();

    // The .dic file starts with its entry count, then holds one word per line, stored in the
    // encoding that SET names.
    QByteArray words;
    if (encoding == "UTF-8")
        words = QStringLiteral("4\ncafé\nnaïve\nżółw\ne-mail\n").toUtf8();
    else if (encoding == "ISO8859-1")
        words = QStringLiteral("2\ncafé\nnaïve\n").toLatin1();
    else
        words = "1\nplain\n";
    QFile dictionaryFile(dictionary);
    QVERIFY(dictionaryFile.open(QIODevice::WriteOnly));
    dictionaryFile.write(words);
    dictionaryFile.close();

    const SpellingDictionary loaded(affix, dictionary);
    QVERIFY(loaded.isLoaded());
    QCOMPARE(loaded.knows(word), known);
}

// Files that do not exist, or empty paths, give an unloaded dictionary that knows no word.
void TestDehyphenate::missingDictionaryKnowsNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const SpellingDictionary missing(folder.filePath(QStringLiteral("none.aff")),
                                     folder.filePath(QStringLiteral("none.dic")));
    QVERIFY(!missing.isLoaded());
    QVERIFY(!missing.knows(QStringLiteral("excellent")));
    const SpellingDictionary unnamed {QString(), QString()};
    QVERIFY(!unnamed.isLoaded());
}

// chooseFor tries in this order: the locale's own name, then the language's main country (de_DE
// for German), then any dictionary of the language in name order, then en_US, and otherwise
// returns no name. A name counts only when both its .aff and .dic files exist. The result is the
// folder path joined with the base name, without an extension.
void TestDehyphenate::dictionaryForTheLanguage_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("chosen"); // empty when none
    const QStringList german = {"de_AT.aff", "de_AT.dic", "de_DE.aff", "de_DE.dic",
                                "de_LI.aff", "en_US.aff", "en_US.dic"};
    QTest::newRow("exactly the locale") << german << "de_AT" << "de_AT";
    QTest::newRow("else the language's main one") << german << "de_CH" << "de_DE";
    // de_LI has only its .aff file, so the search moves on to de_DE.
    QTest::newRow("a pair without its .dic is passed over") << german << "de_LI" << "de_DE";
    QTest::newRow("else any of the language, by name")
        << QStringList {"fr_CA.aff", "fr_CA.dic", "fr_BE.aff", "fr_BE.dic", "en_US.aff", "en_US.dic"}
        << "fr_CH" << "fr_BE";
    // For English the main country is the United States, so en_US wins over en_AU.
    QTest::newRow("English beyond en_US takes en_US first")
        << QStringList {"en_AU.aff", "en_AU.dic", "en_US.aff", "en_US.dic"} << "en_IE" << "en_US";
    QTest::newRow("another language: en_US") << german << "ja_JP" << "en_US";
    // The C locale falls back to en_US like a language with no dictionary.
    QTest::newRow("the C locale: en_US") << german << "C" << "en_US";
    QTest::newRow("nothing fits and no en_US")
        << QStringList {"de_DE.aff", "de_DE.dic"} << "ja_JP" << "";
    QTest::newRow("an empty folder") << QStringList {} << "de_DE" << "";
}

void TestDehyphenate::dictionaryForTheLanguage()
{
    QFETCH(QStringList, files);
    QFETCH(QString, locale);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeDictionaryFiles(QDir(folder.path()), files);
    const QString base = SpellingDictionary::chooseFor(locale, folder.path());
    // An empty chosen column stands for no dictionary found.
    QCOMPARE(base, chosen.isEmpty() ? QString() : QDir(folder.path()).filePath(chosen));
}

// forUserLanguage reads QLocale's default at its first call and keeps that choice. sw_KE has no
// installed dictionary, so the fallback en_US must be the one loaded.
void TestDehyphenate::userLanguageWithoutDictionaryFallsBackToEnglish()
{
    if (!QFile::exists(EnglishAffix) || !QFile::exists(EnglishDictionary))
        QSKIP("The en_US dictionary is not installed");
    const QDir system(SpellingDictionary::systemFolder());
    if (!system.entryList({QStringLiteral("sw_*")}).isEmpty())
        QSKIP("A Swahili dictionary is installed");
    // The dictionary is chosen once, on the first call; no other test asks.
    QLocale::setDefault(QLocale(QStringLiteral("sw_KE")));
    const SpellingDictionary &dictionary = SpellingDictionary::forUserLanguage();
    QVERIFY(dictionary.isLoaded());
    QVERIFY(dictionary.knows(QStringLiteral("excellent")));
    QVERIFY(!dictionary.knows(QStringLiteral("cellent")));
    // The same address on the second call shows that the dictionary is kept, not loaded again.
    QCOMPARE(&SpellingDictionary::forUserLanguage(), &dictionary);
}

void TestDehyphenate::randomTextsEqualTheLineByLineRule()
{
    // The fixed seed makes the 40000 texts the same on every run, so a failure can be reproduced.
    QRandomGenerator random(20240611);
    for (int i = 0; i < 40000; ++i) {
        const QString text = randomText(random);
        // Every third text runs with no dictionary, the rest with FakeDictionary.
        const KnownWord knownWord = i % 3 == 0 ? KnownWord() : KnownWord(fakeKnows);
        const QString got = rejoinHyphenatedWords(text, knownWord);
        QString why;
        // The character check comes first, so its message names which kind of character went wrong
        // before the full comparison is made.
        QVERIFY2(onlyRemovableCharactersWent(text, got, why),
                 qPrintable(why + ": " + shown(text) + " gave " + shown(got)));
        const QString expected = literal::rejoin(text, knownWord);
        QVERIFY2(got == expected, qPrintable(shown(text) + " gave " + shown(got) + ", expected "
                                             + shown(expected)));
    }
}

QTEST_APPLESS_MAIN(TestDehyphenate)
#include "tst_dehyphenate.moc"
