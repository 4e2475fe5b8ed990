// Change Case in each mode, Remove with every option and Replace of a short
// string, on generated texts of 2 MB and 10 MB: each must stay linear (10 MB
// within 6 times 2 MB, five times the text and a fifth for noise) and take at
// most 0.5 s at 10 MB. Both sizes are well beyond the processor's caches, so
// the ratio shows the work growing, not the text falling out of the cache.

#include "benchutil.h"
#include "changecase.h"
#include "remove.h"
#include "replace.h"

#include <QString>

#include <functional>
#include <vector>

namespace {

// Quoted mail in mixed case: sentences of every length, tabs, runs of
// spaces, blank lines, non-ASCII letters and the odd mark run.
QString mixedMail(qsizetype size)
{
    const QString lines[] = {
        QStringLiteral("> Dear ALL, the  meeting\tMOVES to room 4. See you there!\r\n"),
        QStringLiteral(">> On Monday Someone wrote:   please bring THE NOTES... or not?\r\n"),
        QStringLiteral(">\r\n"),
        QStringLiteral("> > >  Déjà vu: STRAẞE, ÉTÉ and Ωmega   in one line   \r\n"),
        QStringLiteral("plain reply text, not quoted at all, of a usual length\r\n"),
    };
    QString text;
    text.reserve(size + 100);
    for (int i = 0; text.size() < size; ++i)
        text += lines[i % 5];
    text.truncate(size);
    return text;
}

struct Case
{
    const char *name;
    std::function<void(QString &)> work;
};

void convert(QString &text, CaseMode mode)
{
    text = changeCase(text, mode).value;
}

} // namespace

int main()
{
    const qsizetype oneMB = 1 << 20;
    const QString small = mixedMail(2 * oneMB);
    const QString large = mixedMail(10 * oneMB);
    const double limitAt10MB = 0.5;

    RemoveOptions everything;
    everything.removeString = true;
    everything.string = QStringLiteral("> ");
    everything.tabs = everything.carriageReturns = everything.lineFeeds = true;
    everything.extraSpaces = true;
    everything.asciiValue = true;
    everything.ascii = QStringLiteral("46");

    ReplaceOptions shortString;
    shortString.searchString = QStringLiteral("the");
    shortString.replacementString = QStringLiteral("a");

    const std::vector<Case> cases = {
        {"Change Case: Sentence case", [](QString &t) { convert(t, CaseMode::Sentence); }},
        {"Change Case: lowercase", [](QString &t) { convert(t, CaseMode::Lower); }},
        {"Change Case: UPPERCASE", [](QString &t) { convert(t, CaseMode::Upper); }},
        {"Change Case: Title Case", [](QString &t) { convert(t, CaseMode::Title); }},
        {"Change Case: aLtErNaTiNg CaSe", [](QString &t) { convert(t, CaseMode::Alternating); }},
        {"Remove: every option", [&](QString &t) { t = removeCharacters(t, everything).value; }},
        {"Replace: \"the\" by \"a\"", [&](QString &t) { t = replaceText(t, shortString).value; }},
    };

    bool ok = true;
    std::printf("%-48s %9s   %9s   %s\n", "", "2 MB", "10 MB", "ratio");
    for (const Case &c : cases) {
        const double t1 = bestSeconds(11, [&] { QString t = small; c.work(t); });
        const double t10 = bestSeconds(5, [&] { QString t = large; c.work(t); });
        const double ratio = t10 / t1;
        const bool linear = ratio <= 6.0;
        const bool fast = t10 <= limitAt10MB;
        std::printf("%-48s %9.4f s %9.4f s   %5.1f %s, %s\n", c.name, t1, t10, ratio,
                    linear ? "linear" : "NOT LINEAR", fast ? "under target" : "OVER TARGET");
        ok = ok && linear && fast;
    }

    // Replacements that keep forming new occurrences are refused within 2 s
    // at 10 MB: by the length bound where the cascade grows (every "rabbit"
    // of the prose starts one), by the work bound where it never does.
    const QString prose =
        QStringLiteral("The quick brown rabbit jumps over the lazy dog, and then rests.\r\n")
            .repeated(10'000'000 / 66);
    ReplaceOptions growing;
    growing.searchString = QStringLiteral("ab");
    growing.replacementString = QStringLiteral("bb") + QString(996, u'c') + QStringLiteral("aa");
    const QString unsorted = QString(100000, u'a') + QString(100000, u'b');
    ReplaceOptions sorting;
    sorting.searchString = QStringLiteral("ab");
    sorting.replacementString = QStringLiteral("ba");
    const struct
    {
        const char *name;
        const QString &text;
        const ReplaceOptions &options;
    } runaways[] = {
        {"Replace runaway, growing (10 MB of prose)", prose, growing},
        {"Replace runaway, never growing (200 KB)", unsorted, sorting},
    };
    for (const auto &runaway : runaways) {
        bool refused = false;
        const double seconds = bestSeconds(3, [&] {
            refused = replaceText(runaway.text, runaway.options).isRefused();
        });
        ok = report(runaway.name, seconds, 2.0) && refused && ok;
    }
    return ok ? 0 : 1;
}
