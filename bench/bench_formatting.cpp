// The string procedures and the formatting commands on generated texts of
// 1 MB and 10 MB: each must stay linear (10 MB within 12 times 1 MB).

#include "benchutil.h"
#include "emailformat.h"
#include "modfunctions.h"

#include <QString>

#include <functional>
#include <vector>

namespace {

// Quoted mail: "> " marks, nested quotes, tabs, runs of spaces, blank lines.
QString quotedMail(qsizetype size)
{
    const QString lines[] = {
        QStringLiteral("> Dear all, the  meeting\tmoves to room 4 on Tuesday.\r\n"),
        QStringLiteral(">> On Monday someone wrote:   please bring the notes\r\n"),
        QStringLiteral(">\r\n"),
        QStringLiteral("> > >  deeper quotes -> with an arrow and   spaces   \r\n"),
        QStringLiteral("Plain reply text, not quoted at all, of a usual length.\r\n"),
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
    double limitAt10MB; // seconds; 0 for no absolute target
};

} // namespace

int main()
{
    using namespace modFunctions;
    const qsizetype oneMB = 1 << 20;
    const QString small = quotedMail(oneMB);
    const QString large = quotedMail(10 * oneMB);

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
    };

    bool ok = true;
    std::printf("%-48s %9s   %9s   %s\n", "", "1 MB", "10 MB", "ratio");
    for (const Case &c : cases) {
        const double t1 = bestSeconds(11, [&] { QString t = small; c.work(t); });
        const double t10 = bestSeconds(5, [&] { QString t = large; c.work(t); });
        const double ratio = t10 / t1;
        const bool linear = ratio <= 12.0;
        const bool fast = c.limitAt10MB == 0 || t10 <= c.limitAt10MB;
        std::printf("%-48s %9.4f s %9.4f s   %5.1f %s%s\n", c.name, t1, t10, ratio,
                    linear ? "linear" : "NOT LINEAR",
                    c.limitAt10MB == 0 ? "" : fast ? ", under target" : ", OVER TARGET");
        ok = ok && linear && fast;
    }
    return ok ? 0 : 1;
}
