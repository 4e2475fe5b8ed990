// The string procedures and the formatting commands on generated texts of
// 1 MB and 10 MB: each must stay linear (10 MB within 20 times 1 MB, far
// from the 100 times of a quadratic one).

#include "benchutil.h"
#include "dehyphenate.h"
#include "emailformat.h"
#include "emailparagraphs.h"
#include "forwarding.h"
#include "htmltotext.h"
#include "linelength.h"
#include "modfunctions.h"
#include "rewrap.h"
#include "spelling.h"
#include "straighten.h"
#include "webformat.h"
#include "webparagraphs.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace {

// The lines, over and over, to `size` characters.
QString cycled(const QStringList &lines, qsizetype size)
{
    QString text;
    text.reserve(size + 100);
    for (qsizetype i = 0; text.size() < size; ++i)
        text += lines[i % lines.size()];
    text.truncate(size);
    return text;
}

// Quoted mail: "> " marks, nested quotes, tabs, runs of spaces, blank lines.
QString quotedMail(qsizetype size)
{
    return cycled({QStringLiteral("> Dear all, the  meeting\tmoves to room 4 on Tuesday.\r\n"),
                   QStringLiteral(">> On Monday someone wrote:   please bring the notes\r\n"),
                   QStringLiteral(">\r\n"),
                   QStringLiteral("> > >  deeper quotes -> with an arrow and   spaces   \r\n"),
                   QStringLiteral("Plain reply text, not quoted at all, of a usual length.\r\n")},
                  size);
}

// Prose: long paragraphs of short words, blank lines between, some tabs.
QString prose(qsizetype size)
{
    const QString sentences[] = {
        QStringLiteral("Somewhere along the winding road, travellers rest and talk. "),
        QStringLiteral("They share\tstories of distant towns, rivers and markets. "),
        QStringLiteral("Nobody hurries; the evening is long and the fire is warm. "),
    };
    QString text;
    text.reserve(size + 100);
    for (int i = 0; text.size() < size; ++i) {
        text += sentences[i % 3];
        if (i % 11 == 10)
            text += QStringLiteral("\r\n\r\n");
    }
    text.truncate(size);
    return text;
}

// Mark-up source: nested tags, attributes, indentation, blank lines, and a
// backslash ending some paragraphs for the Paragraphs command.
QString markup(qsizetype size)
{
    return QStringLiteral("Page\r\n")
        + cycled({QStringLiteral("<div class=\"post\">\r\n"),
                  QStringLiteral("  <h2>Notes from the <em>weekly</em> meeting</h2>\r\n"),
                  QStringLiteral("\t<p>The  meeting moves to room 4 on <b>Tuesday</b>.</p>\\\r\n"),
                  QStringLiteral("  <p>Bring the notes &amp; the <a href=\"/agenda\">agenda</a>.</p>\r\n"),
                  QStringLiteral("</div>\\\r\n\r\n")},
                 size - 6);
}

// Quoted mail whose paragraphs end with a backslash.
QString quotedParagraphs(qsizetype size)
{
    QString text = quotedMail(size);
    text.replace(QStringLiteral(">\r\n"), QStringLiteral("> \\\r\n"));
    text.truncate(size);
    return text;
}

// Text from a word processor: curly quotes, dashes, ellipses, no-break
// spaces and a soft hyphen in every line.
QString typography(qsizetype size)
{
    return cycled({QStringLiteral(
                      "\u201CIt\u2019s done,\u201D she said \u2014 at 9\u201310\u00A0a.m.\u2026 "
                      "a co\u00ADoperative \u2018plain\u2019 line of ordinary words.\r\n")},
                  size);
}

// A page copied out of a PDF: short lines, most ending in a split word, some
// settled by the text, some by the dictionary, some quoted.
QString hyphenated(qsizetype size)
{
    return cycled({QStringLiteral("The committee agreed to co-\r\n"),
                   QStringLiteral("operate with the regional inde-\r\n"),
                   QStringLiteral("pendent bodies on a well-\r\n"),
                   QStringLiteral("known and ex-\r\n"),
                   QStringLiteral("cellent plan; cooperate they did.\r\n"),
                   QStringLiteral("> quoted re-\r\n"),
                   QStringLiteral("> search of the in-\r\n"),
                   QStringLiteral("> formation.\r\n")},
                  size);
}

// A news site's page: a head with a style and a script, then articles with
// headings, links, entities, an image, nested lists, a table, hidden content
// and unclosed paragraphs and items.
QString newsPage(qsizetype size)
{
    const QString head = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Harbour News</title>\n"
        "<style>body { font-family: serif; } .ad { display: none; }</style>\n"
        "<script>window.dataLayer = []; function track(e) { if (e < 3 && e > 1) {} }</script>\n"
        "</head><body>\n<header><nav><ul><li><a href=\"/\">Home</a></li>"
        "<li><a href=\"/world\">World</a></li></ul></nav></header>\n<main>\n");
    return head
        + cycled({QStringLiteral("<article class=\"story\">\n"),
                  QStringLiteral("  <h2><a href=\"/story/harbour\">Harbour reopens after the winter storms</a></h2>\n"),
                  QStringLiteral("  <p class=\"byline\">By <a href=\"mailto:desk@harbour.example\">"
                                 "desk@harbour.example</a> &middot; 12&nbsp;March</p>\n"),
                  QStringLiteral("  <p>The harbour reopened on Tuesday &mdash; three weeks after the storms &amp; floods\n"
                                 "     closed it. <b>Fishing boats</b> were the first to leave, <i>then the ferry</i>.\n"),
                  QStringLiteral("  <p>Repairs cost &euro;2.4&nbsp;million, &#8220;less than feared&#8221;.</p>\n"),
                  QStringLiteral("  <figure><img src=\"/img/harbour.jpg\" alt=\"Boats leaving the harbour\">"
                                 "<figcaption>Early morning</figcaption></figure>\n"),
                  QStringLiteral("  <ul><li>Ferry: daily from <b>7:00</b><li>Boats: from sunrise"
                                 "<ul><li>small craft<li>trawlers</ul></ul>\n"),
                  QStringLiteral("  <table class=\"tides\"><tr><th>Tide<th>Time</tr><tr><td>High<td>06:12</tr>"
                                 "<tr><td>Low<td>12:30</tr></table>\n"),
                  QStringLiteral("  <div class=\"ad\" style=\"display:none\">Advertisement</div>"
                                 "<script>track(2);</script>\n"),
                  QStringLiteral("  <p>Read <a href=\"/story/harbour#comments\">the comments</a> or "
                                 "<a href=\"https://harbour.example/archive\">the archive</a>.</p>\n</article>\n")},
                 size - head.size());
}

enum class Text { QuotedMail, Prose, Markup, QuotedParagraphs, Typography, Hyphenated, NewsPage };

QString generated(Text kind, qsizetype size)
{
    switch (kind) {
    case Text::QuotedMail: return quotedMail(size);
    case Text::Prose: return prose(size);
    case Text::Markup: return markup(size);
    case Text::QuotedParagraphs: return quotedParagraphs(size);
    case Text::Typography: return typography(size);
    case Text::Hyphenated: return hyphenated(size);
    case Text::NewsPage: return newsPage(size);
    }
    return QString();
}

struct Case
{
    const char *name;
    std::function<void(QString &)> work;
    double limitAt10MB; // seconds; 0 for no absolute target
    Text text = Text::QuotedMail;
};

} // namespace

int main()
{
    using namespace modFunctions;
    const qsizetype oneMB = 1 << 20;
    // Loaded once, as the window does; loading is not part of the work.
    const SpellingDictionary &dictionary = SpellingDictionary::forUserLanguage();

    const std::vector<Case> cases = {
        {"RemoveAll(\">\")", [](QString &t) { RemoveAll(t, QStringLiteral(">")); }, 0},
        {"RemoveAll(\"> \")", [](QString &t) { RemoveAll(t, QStringLiteral("> ")); }, 0},
        {"ReplaceAll(CR LF, space)",
         [](QString &t) { ReplaceAll(t, QStringLiteral("\r\n"), QStringLiteral(" ")); }, 0},
        {"ReplaceAll(two spaces, one)",
         [](QString &t) { ReplaceAll(t, QStringLiteral("  "), QStringLiteral(" ")); }, 0},
        {"ReplaceAll(CR LF, CR LF > space)",
         [](QString &t) { ReplaceAll(t, QStringLiteral("\r\n"), QStringLiteral("\r\n> ")); }, 0},
        {"CollapseSpaces", [](QString &t) { CollapseSpaces(t); }, 0},
        {"lngCountOccurrences(\"> \")",
         [](QString &t) { (void)lngCountOccurrences(t, QStringLiteral("> ")); }, 0},
        {"E-mail Format", [](QString &t) { t = emailFormat(t); }, 0.3},
        {"Line Length 72 (prose)",
         [](QString &t) {
             if (!checkLineLength(t, 72).isRefused())
                 t = wrapLines(t, 72).value_or(t);
         },
         0.5, Text::Prose},
        {"Web Format (mark-up)", [](QString &t) { t = webFormat(t); }, 0.5, Text::Markup},
        {"Web Paragraphs \\ (mark-up)",
         [](QString &t) { t = webParagraphs(t, QStringLiteral("\\")); }, 0.5, Text::Markup},
        {"Remove Tags (mark-up)", [](QString &t) { t = strRemoveTags(t); }, 0.5, Text::Markup},
        {"E-mail Paragraphs \\ (quoted mail)",
         [](QString &t) { t = emailParagraphs(t, QStringLiteral("\\")); }, 0.5,
         Text::QuotedParagraphs},
        {"Add Forwarding Chars (quoted mail)", [](QString &t) { t = addForwardingChars(t); },
         0.5},
        {"Remove Forwarding Chars (quoted mail)",
         [](QString &t) { t = removeForwardingChars(t); }, 0.5},
        {"Rewrap Quoted Mail 72 (quoted mail)",
         [](QString &t) { t = rewrapQuotedMail(t, 72).value; }, 0.5},
        {"Straighten Typography (word processor)", [](QString &t) { t = straightenTypography(t); },
         0.5, Text::Typography},
        {"Rejoin Hyphenated Words (PDF page)",
         [&dictionary](QString &t) {
             t = rejoinHyphenatedWords(t, [&dictionary](const QString &word) {
                 return dictionary.knows(word);
             });
         },
         0.5, Text::Hyphenated},
        {"Web Page to Text (news page)", [](QString &t) { t = htmlToText(t, true); }, 2.0, Text::NewsPage},
    };
    std::map<Text, std::pair<QString, QString>> texts; // 1 MB and 10 MB of each kind

    bool ok = true;
    std::printf("%-48s %9s   %9s   %s\n", "", "1 MB", "10 MB", "ratio");
    for (const Case &c : cases) {
        QString &small = texts[c.text].first;
        QString &large = texts[c.text].second;
        if (small.isEmpty()) {
            small = generated(c.text, oneMB);
            large = generated(c.text, 10 * oneMB);
        }
        const double t1 = bestSeconds(11, [&] { QString t = small; c.work(t); });
        const double t10 = bestSeconds(5, [&] { QString t = large; c.work(t); });
        const double ratio = t10 / t1;
        // Ten times the text in up to twenty times the time: 1 MB stays in
        // the processor's caches and 10 MB does not, which costs the fastest
        // rows up to half again per byte, while a procedure that grows with
        // the square of its text takes a hundred times as long.
        const bool linear = ratio <= 20.0;
        const bool fast = c.limitAt10MB == 0 || t10 <= c.limitAt10MB;
        std::printf("%-48s %9.4f s %9.4f s   %5.1f %s%s\n", c.name, t1, t10, ratio,
                    linear ? "linear" : "NOT LINEAR",
                    c.limitAt10MB == 0 ? "" : fast ? ", under target" : ", OVER TARGET");
        ok = ok && linear && fast;
    }
    return ok ? 0 : 1;
}
